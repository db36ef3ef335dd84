#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The sources as they are released: every tracked file says its licence, and
# the source release holds exactly the tracked files, is the same to the
# byte when made again, and builds and tests on its own. Works in
# BUILD_DIR/tests/sources-check, made anew each run.
# Usage: check-sources.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$1
build=$2
version=$3
work=$build/tests/sources-check
source "$(dirname "$0")/checks.sh"
release() { # folder [umask]: makes the release there
    (umask "${2:-022}" && "$source_dir/scripts/make-source-release.sh" "$source_dir" "$version" "$1" >/dev/null)
}

check "reuse lint on the tracked files" reuse --root "$source_dir" lint
release "$work/first"
release "$work/second" 077
tarball=$work/first/klopfomat-$version.tar.xz
check "source release klopfomat-$version.tar.xz" test -f "$tarball"
check "made again, under another umask, the same to the byte" cmp "$tarball" "$work/second/klopfomat-$version.tar.xz"
tar -tJf "$tarball" | sed -n "s|^klopfomat-$version/||p" | grep -v '/$' | grep -v '^$' | LC_ALL=C sort >"$work/released"
git -C "$source_dir" ls-files | LC_ALL=C sort >"$work/tracked"
check "source release holds exactly the tracked files" diff "$work/tracked" "$work/released"
check "scripts stay executable in the release" \
    bash -c 'tar -tvJf "$1" | grep -q "^-rwxr-xr-x .*/scripts/test.sh$"' _ "$tarball"

mkdir "$work/unpacked"
tar -xJf "$tarball" -C "$work/unpacked"
unpacked=$work/unpacked/klopfomat-$version
check "reuse lint on the source release (no git there)" reuse --root "$unpacked" lint
check "the source release builds, and its engine tests pass" bash -c '
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$2" --target tst_match klopfomat &&
    ctest --test-dir "$2" -R "^tst_match$" --output-on-failure' _ "$unpacked" "$work/release-build"

checks_summary
