#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# An X server (Xvfb) with the openbox window manager, which the desktop
# tests and the end-to-end tests on X11 run their windows in:
#   x11-session.sh COMMAND [ARGS...]  runs the command with DISPLAY set;
#                                     both servers end with it
#   x11-session.sh --serve            prints the display (":N") once the
#                                     window manager is up, and keeps both
#                                     servers until it is ended (SIGTERM)
# KLOPFOMAT_XVFB_SCREEN sets the screen (1280x1024x24). What goes wrong is
# told on standard error, with what the servers said.
set -euo pipefail
work=$(mktemp -d)
cleanup() {
    {
        kill "${watch:-}" "${wm:-}" "${xvfb:-}" || true
        wait || true
    } 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 130' INT

# Xvfb picks a free display and writes its number once it accepts clients.
start_xvfb() {
    rm -f "$work/display"
    exec {displayfd}>"$work/display"
    Xvfb -displayfd "$displayfd" -screen 0 "${KLOPFOMAT_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
        >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec {displayfd}>&-
    for _ in $(seq 600); do [[ -s $work/display ]] && break; sleep 0.05; done
    if [[ ! -s $work/display ]]; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
}

# The window manager is up once it names itself on the root window. One that
# ended before that is started again: without it no window is ever framed
# or given the focus, and every check of frames and focus would wait in vain.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
    local attempt
    for attempt in 1 2 3; do
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        wm=$!
        for _ in $(seq 600); do
            wm_up && return 0
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.05
        done
        wm_up && return 0
        echo "openbox did not come up (attempt $attempt): $(cat "$work/openbox.log")" >&2
        kill "$wm" 2>/dev/null || true
        # Two tests started at the same moment were once given one display,
        # and openbox could not open it: a new X server then.
        grep -q "open the display" "$work/openbox.log" && return 2
    done
    return 1
}

for server in 1 2 3; do
    start_xvfb
    status=0
    start_wm || status=$?
    (( status == 0 )) && break
    (( status == 2 && server < 3 )) || exit 1
    echo "a new X server" >&2
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
done

# Should the window manager end before the servers are ended, the test's
# log says so at once (a test then waits for frames and focus until its
# time is up).
wm_ended() { echo "openbox ended while the test ran: $(cat "$work/openbox.log")" >&2; }

if [[ ${1:-} == --serve ]]; then
    echo "$DISPLAY"
    # Waits return at once for a signal, whose trap then ends both servers.
    wait "$wm" || true
    wm_ended
    wait "$xvfb"
    exit 1
fi
( while kill -0 "$wm" 2>/dev/null; do sleep 1 >/dev/null 2>&1; done; wm_ended ) &
watch=$!
"$@"
