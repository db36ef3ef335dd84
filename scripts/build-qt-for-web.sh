#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Qt that the browser release links, once per machine: Debian's
# own source of the host's Qt version (so that the host's moc, uic and rcc
# fit it), compiled with Debian's emscripten into static libraries, only the
# modules the game uses. Needs Debian 13 or later (Debian 12's emscripten is
# too old for any Qt 6 it has). Installed into the cache, keyed by Qt's and
# emscripten's versions and the recipe; a second run finds it there.
# Prints the installed folder on standard output, what it does on standard
# error. The installed Qt's toolchain file finds emscripten through the
# stand-in emsdk folder (emsdk_folder below, linked as PREFIX/emsdk), which
# stays.
# Environment: KLOPFOMAT_CACHE (default ~/.cache/klopfomat), KLOPFOMAT_MIRROR
# (default: the Debian archive this machine's apt uses).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/qt-source.sh
exec {result}>&1 1>&2

# The recipe below: raise it when the configure options change, so that a
# cached Qt built the old way is not taken.
recipe=1
package_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null; }
qt_version=$(package_version qt6-base-dev)
emscripten_version=$(package_version emscripten) \
    || { echo "$0: emscripten is not installed (Debian 13 or later has one that fits Qt 6.8)"; exit 1; }
dpkg --compare-versions "$emscripten_version" ge 3.1.50 \
    || { echo "$0: emscripten $emscripten_version is too old for Qt $qt_version (Debian 13's 3.1.69 fits)"; exit 1; }
emscripten_version=${emscripten_version%%-*}
emscripten_version=${emscripten_version%%+*}
cache=${KLOPFOMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/klopfomat}
qt_cache=$cache/qt-web
prefix=$qt_cache/qt-$qt_version-emscripten-$emscripten_version-r$recipe
mkdir -p "$qt_cache"

# Qt's wasm build looks for emscripten in an emsdk folder (EMSDK): Debian's
# emscripten is not installed that way, so a stand-in points at it. Made
# anew on every run (it is two small files); the installed Qt names it.
emsdk_folder=$qt_cache/emsdk-$emscripten_version
mkdir -p "$emsdk_folder/upstream"
ln -sfn /usr/share/emscripten "$emsdk_folder/upstream/emscripten"
printf "import os\nemsdk_path = os.path.dirname(os.path.abspath(__file__))\nEMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n" \
    >"$emsdk_folder/.emscripten"
export EMSDK=$emsdk_folder

qt_from_cache_or_source "Qt for the browser" "$qt_cache" "$prefix" "$qt_version"

# Single-threaded (a page then needs no special headers from its web
# server), no wasm exceptions, no SIMD: Qt's defaults. What the game does
# not use is left out, which also shortens the build.
echo "== configure"
mkdir -p "$work/build"
(cd "$work/build" && ../source/configure -platform wasm-emscripten -qt-host-path /usr -prefix "$prefix.partial" \
    -static -release -no-warnings-are-errors -nomake examples -nomake tests \
    -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_widgets=ON) >"$work/configure.log" 2>&1 \
    || { tail -n 40 "$work/configure.log"; exit 1; }
echo "== build (about 10 minutes on two cores)"
qt_build_and_install "$prefix"
# The stand-in emsdk folder, found from the installed Qt.
ln -s "$emsdk_folder" "$prefix.partial/emsdk"
qt_complete "Qt for the browser" "$prefix" "$qt_version"
