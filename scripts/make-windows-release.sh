#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows release, cross-built here: Qt for Windows from the cache (or
# built into it first, 20 to 30 minutes once), the game and its tests into
# build/windows, and build/windows/klopfomat-VERSION-win64.zip. Further
# arguments go to CMake's configure step. "ctest --preset windows" then
# runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
qt=$(scripts/build-qt-for-windows.sh)
echo "== the game for Windows, with $qt"
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt" "$@" >/dev/null
cmake --build --preset windows -j "$(nproc)"
cmake --build --preset windows --target windows_zip
