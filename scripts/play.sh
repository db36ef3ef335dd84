#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the game and opens its window. With --web: builds the browser
# release (Debian 13 or later) and serves it on 127.0.0.1, opening the page
# in the desktop's browser.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --web ]]; then
    dpkg --compare-versions "$(. /etc/os-release && echo "${VERSION_ID:-0}")" ge 13 \
        || { echo "play.sh --web: the browser build needs Debian 13 or later (Debian 12's emscripten is too old for Qt 6)"; exit 1; }
    scripts/make-web-release.sh
    version=$(sed -n 's/^project(Klopfomat VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    exec scripts/serve-web.py "build/web/klopfomat-$version-web"
fi
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target klopfomat
exec build/default/src/app/klopfomat
