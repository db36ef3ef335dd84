#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Qt that the Windows release links, once per machine: Debian's
# own source of the host's Qt version (so that the host's moc, uic and rcc
# fit it), cross-compiled with mingw-w64 into shared libraries (a player may
# relink them, as the LGPL wants), only the modules the game and its tests
# use. Installed into the cache, keyed by Qt's and the compiler's versions;
# a second run finds it there. Prints the installed folder on standard
# output, and what it does on standard error.
# Environment: KLOPFOMAT_CACHE (default ~/.cache/klopfomat), KLOPFOMAT_MIRROR
# (default: the Debian archive this machine's apt uses).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
source scripts/lib/qt-source.sh
exec {result}>&1 1>&2

# The recipe below: raise it when the configure options change, so that a
# cached Qt built the old way is not taken.
recipe=1
package_version() { dpkg-query -W -f='${Version}' "$1"; }
qt_version=$(package_version qt6-base-dev)
compiler_version=$(package_version g++-mingw-w64-x86-64-posix)
compiler_version=${compiler_version%%-*}
cache=${KLOPFOMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/klopfomat}
qt_cache=$cache/qt-windows
prefix=$qt_cache/qt-$qt_version-mingw-w64-gcc-$compiler_version-r$recipe
mkdir -p "$qt_cache"

qt_from_cache_or_source "Qt for Windows" "$qt_cache" "$prefix" "$qt_version"

# The features the game does not use are left out; Debian's +dfsg tarball
# lacks the tablet header (wintab.h), so tablet events must go too. Qt 6.4's
# Windows plugin needs Direct2D's font code: only Direct2D 1.1 goes.
echo "== configure"
cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_pkg_config=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_direct2d1_1=OFF -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
    -DFEATURE_widgets=ON -DFEATURE_testlib=ON >"$work/configure.log" 2>&1 \
    || { tail -n 40 "$work/configure.log"; exit 1; }
echo "== build (20 to 30 minutes on two cores)"
qt_build_and_install "$prefix"
qt_complete "Qt for Windows" "$prefix" "$qt_version"
