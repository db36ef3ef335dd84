#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the source release as a Debian maintainer would, on a fresh Debian:
# a plain "dh $@ --buildsystem=cmake" with no overrides, only the build
# dependencies installed, dpkg-buildpackage run by an unprivileged user with
# dpkg's default flags (hardening, -ffile-prefix-map). debhelper runs the
# test suite, which must pass with what it finds: the groups that need a
# desktop or packaging tools say they are left out. The debian/ folder is
# written here, as a stand-in for a distribution's own. Like
# test-on-fresh-debian.sh, it leaves nothing behind but the download cache.
# Usage: build-like-debian.sh RELEASE   (trixie, bookworm, ...)
set -euo pipefail
release=${1:?usage: build-like-debian.sh RELEASE}
cd "$(dirname "$0")/.."
source_dir=$PWD
version=$(sed -n 's/^project(Klopfomat VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
work=$source_dir/build/debian-build-$release
source scripts/lib/fresh-debian.sh

echo "== the source release, unpacked in /build"
tarball=$(scripts/make-source-release.sh "$source_dir" "$version" "$work")
mkdir -p "$root/build"
tar -C "$root/build" -xJf "$tarball"
package=$root/build/klopfomat-$version
mkdir -p "$package/debian/source"
echo "3.0 (quilt)" >"$package/debian/source/format"
cat >"$package/debian/control" <<CONTROL
Source: klopfomat
Section: games
Priority: optional
Maintainer: Klopfomat test build <klopfomat@example.org>
Build-Depends: debhelper-compat (= 13), cmake, qt6-base-dev, qt6-base-dev-tools, libgl-dev, libxcb1-dev,
 fonts-liberation2
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: klopfomat
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}, qt6-qpa-plugins, fonts-liberation2
Description: keyboard duel for two players on one keyboard
 A test build of the source release.
CONTROL
printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\n' >"$package/debian/rules"
chmod 755 "$package/debian/rules"
cat >"$package/debian/changelog" <<CHANGELOG
klopfomat ($version-1) unstable; urgency=medium

  * Test build of the source release.

 -- Klopfomat test build <klopfomat@example.org>  $(date -R)
CHANGELOG

echo "== build dependencies on $release"
in_fresh_debian apt-get update -qq
in_fresh_debian apt-get install -y -qq --no-install-recommends build-essential debhelper >/dev/null
in_fresh_debian bash -c "cd /build/klopfomat-$version && apt-get build-dep -y -qq --no-install-recommends ./" >/dev/null
in_fresh_debian useradd --create-home builder
in_fresh_debian chown -R builder: /build

echo "== dpkg-buildpackage on $release, as an unprivileged user"
status=0
in_fresh_debian runuser -u builder -- env HOME=/nonexistent DEB_BUILD_OPTIONS=parallel="$(nproc)" \
    bash -c "cd /build/klopfomat-$version && dpkg-buildpackage -us -uc -b" >"$work/build.log" 2>&1 || status=$?
# What a reader of the build log wants: the test summary and anything skipped.
grep -E "tests passed|tests failed|Skipped|\*\*\*Failed|left out|Tests of |dpkg-buildpackage: info: binary-only" \
    "$work/build.log" || true
if [[ $status -ne 0 ]]; then
    echo "== dpkg-buildpackage failed ($status); the end of its log:"
    tail -n 60 "$work/build.log"
    exit $status
fi
ls "$root"/build/klopfomat_*.deb
echo "== dpkg-buildpackage on $release: passed"
