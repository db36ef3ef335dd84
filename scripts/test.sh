#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds everything and runs every test, headless. Exits non-zero on any
# failure. Runs the suite three times: the ordinary build, then under
# AddressSanitizer and UndefinedBehaviorSanitizer, then with the portable
# fallbacks that Windows and macOS run in place of timerfd and POSIX signals;
# then cross-built for Windows and tested under Wine; then, from Debian 13
# on, built for the browser and played in Chromium (on Debian 12, whose
# emscripten is too old, that step runs in the fresh Debian 13 below).
# Every test group is required here: a missing tool fails the configure step.
# Then, from a git checkout, the same command once more on a fresh Debian 13
# made by debootstrap (KLOPFOMAT_FRESH_DEBIAN=bookworm for Debian 12, =none
# to leave it out).
set -euo pipefail
cd "$(dirname "$0")/.."
# A signal (Ctrl-C, a time limit's SIGTERM) ends the running step whole.
source scripts/lib/children.sh
run_child scripts/install-deps.sh

jobs=$(nproc)
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

# sway refuses to run as root: as root, the Wayland test runs as this
# system user, made here once (the test itself creates nobody).
required=(-DKLOPFOMAT_REQUIRE_TESTS=ON)
# The licence and source-release checks work on git's tracked files: in a
# source release (no .git) there are none to check.
if [[ ! -e .git ]]; then
    echo "== no git checkout: the sources_and_release checks are left out"
    required+=(-DKLOPFOMAT_TEST_SOURCES=OFF)
fi
if [[ $(id -u) -eq 0 ]]; then
    test_user=klopfomat-e2e
    id "$test_user" >/dev/null 2>&1 \
        || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$test_user"
    required+=(-DKLOPFOMAT_TEST_USER="$test_user")
fi

# Qt for Windows (below) takes 20 to 30 minutes to build on a new machine.
# It starts now, at idle priority, so that it takes only the CPU time that
# the steps before the Windows step leave unused while their tests wait on
# windows, desktops and real seconds; that step then waits for it (the build
# script's lock) or finds it in the cache.
mkdir -p build
qt_log=build/qt-for-windows.log
trap end_background EXIT
start_background chrt --idle 0 ionice -c 3 nice -n 19 \
    scripts/build-qt-for-windows.sh >/dev/null 2>"$qt_log"
qt_build=${background[-1]}
# Qt for the browser likewise (about 10 minutes), where Debian's emscripten
# can build it.
web_here=0
dpkg --compare-versions "$(. /etc/os-release && echo "${VERSION_ID:-0}")" ge 13 && web_here=1
if [[ $web_here -eq 1 ]]; then
    qt_web_log=build/qt-for-web.log
    start_background chrt --idle 0 ionice -c 3 nice -n 19 \
        scripts/build-qt-for-web.sh >/dev/null 2>"$qt_web_log"
    qt_web_build=${background[-1]}
fi

# The engine under libFuzzer, checked against a model of the rules, for a
# bounded time; the seeds are copied so the repository stays untouched.
echo "== fuzz"
run_child cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
run_child cmake --build build/fuzz
corpus=build/fuzz/corpus
rm -rf "$corpus" && mkdir -p "$corpus"
# One cp for all: a copy that fails fails find, and so the script.
find fuzz/corpus -type f ! -name "*.license" -exec cp -t "$corpus" {} +
# The filter never fails the pipeline (it may find no line to keep), so
# under pipefail the pipeline's status is the fuzzer's own. A crash's input
# is kept in the fuzz build's folder, not in the checkout.
status=0
run_child bash -c 'set -o pipefail
    build/fuzz/fuzz_match -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
        -artifact_prefix=build/fuzz/ "$1" 2>&1 \
        | { grep -E "^(Done|stat::number_of_executed_units|==|SUMMARY|engine and model)" || true; }' \
    fuzz "$corpus" || status=$?
[[ $status -eq 0 ]] || { echo "fuzzing failed (exit status $status)"; exit 1; }
for preset in default sanitize portable; do
    echo "== $preset build"
    run_child cmake --preset "$preset" "${required[@]}" >/dev/null
    run_child cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    run_child ctest --preset "$preset"
done

# The Windows release, cross-built with mingw-w64 against a Qt for Windows
# built from Debian's sources (kept in the cache), tested under Wine.
echo "== windows build"
qt_status=0
wait_background "$qt_build" || qt_status=$?
sed 's/^/qt for windows: /' "$qt_log"
[[ $qt_status -eq 0 ]] || echo "building Qt for Windows beside the tests failed (exit status $qt_status): once more"
run_child scripts/make-windows-release.sh -DKLOPFOMAT_REQUIRE_TESTS=ON
echo "== windows tests"
run_child ctest --preset windows

# The browser release, built with emscripten against Qt for WebAssembly
# built from Debian's sources (kept in the cache), played in Chromium and
# Firefox.
if [[ $web_here -eq 1 ]]; then
    echo "== web build"
    qt_status=0
    wait_background "$qt_web_build" || qt_status=$?
    sed 's/^/qt for the browser: /' "$qt_web_log"
    [[ $qt_status -eq 0 ]] || echo "building Qt for the browser beside the tests failed (exit status $qt_status): once more"
    run_child scripts/make-web-release.sh
    echo "== web tests"
    run_child ctest --preset web
else
    echo "== web: Debian's emscripten before Debian 13 is too old; the fresh Debian 13 step builds and tests it"
fi

release=${KLOPFOMAT_FRESH_DEBIAN:-trixie}
if [[ $release == none ]]; then
    echo "== fresh Debian: left out (KLOPFOMAT_FRESH_DEBIAN=none)"
elif [[ ! -e .git ]]; then
    echo "== fresh Debian: left out, this is no git checkout (it copies the tracked files)"
else
    echo "== fresh Debian ($release)"
    run_child "${sudo_cmd[@]}" scripts/test-on-fresh-debian.sh "$release"
fi
