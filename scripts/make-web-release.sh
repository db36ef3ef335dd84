#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser release, built here with Debian's emscripten (Debian 13 or
# later): Qt for WebAssembly from the cache (or built into it first, about
# 30 minutes once), the game into build/web, and there the folder
# klopfomat-VERSION-web/ and its zip. Further arguments go to CMake's
# configure step. "ctest --preset web" then plays it in browsers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
qt=$(scripts/build-qt-for-web.sh)
echo "== the game for the browser, with $qt"
# Debian's Qt turns the automatic inclusion of plugins off; a static Qt
# for the browser needs it to link its platform plugin.
cmake --preset web -DKLOPFOMAT_QT_WEB="$qt" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF "$@" >/dev/null
cmake --build --preset web -j "$(nproc)"
