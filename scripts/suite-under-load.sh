#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the whole default suite (X11 and Wayland end to end included) several
# times in a row, two tests at a time, beside two busy CPU loops: the proof
# that no test depends on a quiet machine. After the default build. A failed
# test's output stays in its run's log, build/default/suite-under-load-N.log.
# Usage: scripts/suite-under-load.sh [RUNS]   (10 if not given)
set -uo pipefail
cd "$(dirname "$0")/.."
# A signal ends the running ctest with all its tests (each run is a step of
# its own) and, through the EXIT trap, the busy loops.
source scripts/lib/children.sh
runs=${1:-10}
busy=()
for _ in 1 2; do
    (while :; do :; done) &
    busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
failed=0
for run in $(seq "$runs"); do
    start=$(date +%s)
    if run_child ctest --preset default -j2 --output-on-failure >"build/default/suite-under-load-$run.log" 2>&1; then
        result=passed
    else
        result=FAILED
        failed=$((failed + 1))
    fi
    echo "run $run: $result in $(( $(date +%s) - start )) s ($(grep -E 'tests passed' "build/default/suite-under-load-$run.log"))"
done
echo "$((runs - failed)) of $runs runs passed"
[[ $failed -eq 0 ]]
