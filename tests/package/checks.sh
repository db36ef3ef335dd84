# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the package and source checks: a work folder made anew below
# the build folder (and TMPDIR inside it, for the tools they run), and
# checks that each print one line and go on after a failure.
# Expects work; call checks_summary last.
rm -rf "$work"
mkdir -p "$work/tmp"
export TMPDIR=$work/tmp
failures=0
checks=0
check() { # message, command...
    local message=$1; shift
    checks=$((checks + 1))
    if "$@" >"$work/out" 2>&1; then echo "ok   $message"; else echo "FAIL $message"; cat "$work/out"; failures=$((failures + 1)); fi
}
checks_summary() {
    echo "$(( checks - failures )) passed, $failures failed"
    [[ $failures -eq 0 ]]
}
