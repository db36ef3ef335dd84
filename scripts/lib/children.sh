# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts whose steps run long: each step runs as a child in
# a session of its own, and a signal to the script (Ctrl-C, a CI time
# limit's SIGTERM, a closed terminal) ends that step's whole process group
# and then the script, through its EXIT trap. Without this, bash runs no
# EXIT trap for a signal it has no trap of its own for, and it defers a
# trap while a foreground command runs, which may be for an hour.
# run_child COMMAND... returns the command's exit status.
# start_background COMMAND... starts a step that runs beside the others, in
# a session of its own; end_background (called by the signal traps, and by
# the script's own EXIT trap) ends every such step still running;
# wait_background PID waits for one of them and forgets it (waited for, its
# pid may be reused and must not be signalled).

child=
background=()
run_child() {
    setsid "$@" &
    child=$!
    local status=0
    wait "$child" || status=$?
    child=
    return $status
}

start_background() {
    setsid "$@" &
    background+=($!)
}

wait_background() { # pid; returns its exit status
    local status=0 pid remaining=()
    wait "$1" || status=$?
    for pid in "${background[@]}"; do
        [[ $pid == "$1" ]] || remaining+=("$pid")
    done
    background=("${remaining[@]}")
    return $status
}

end_background() {
    local pid
    for pid in "${background[@]}"; do
        # Just started, it may not have its own session yet.
        kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
    done
    background=()
}

end_child_on_signal() { # the signal's number
    trap - TERM INT HUP
    end_background
    if [[ -n $child ]]; then
        echo "$(basename "$0"): signal $1: ending the running step" >&2
        kill -TERM -- "-$child" 2>/dev/null || true
        for _ in $(seq 300); do # a minute: removing a fresh system takes a while
            kill -0 "$child" 2>/dev/null || break
            sleep 0.2
        done
        kill -KILL -- "-$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    fi
    exit $((128 + $1))
}
trap 'end_child_on_signal 15' TERM
trap 'end_child_on_signal 2' INT
trap 'end_child_on_signal 1' HUP
