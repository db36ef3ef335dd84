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

child=
run_child() {
    setsid "$@" &
    child=$!
    local status=0
    wait "$child" || status=$?
    child=
    return $status
}

end_child_on_signal() { # the signal's number
    trap - TERM INT HUP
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
