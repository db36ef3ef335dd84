#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the sanitized program, lets it run, ends it as the session would
# (SIGTERM), and fails if it does not exit with 0 or LeakSanitizer reports
# anything left behind. The signal goes once the program catches it: it
# sets its handler before it makes its windows, and the quit the handler
# asks for runs in the event loop, after them. Usage: exit-without-leaks.sh BINARY
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
QT_QPA_PLATFORM=offscreen "$1" >"$log" 2>&1 &
pid=$!
for _ in $(seq 1200); do
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
    [[ -n $caught ]] && (( (16#$caught >> 14) & 1 )) && break  # SIGTERM is bit 14
    sleep 0.05
done
kill -TERM "$pid"
wait "$pid"
code=$?
if grep -q "LeakSanitizer" "$log" || [[ $code -ne 0 ]]; then
    cat "$log"
    echo "0 passed, 1 failed (exit code $code)"
    exit 1
fi
echo "1 passed, 0 failed"
