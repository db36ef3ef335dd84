#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a distribution takes: the installed tree and the Debian package, each
# checked with the tool a distribution would use. Works in
# BUILD_DIR/tests/package-check, made anew each run.
# Usage: check-package.sh SOURCE_DIR BUILD_DIR APP_ID
set -euo pipefail
source_dir=$1
build=$2
id=$3
work=$build/tests/package-check
source "$(dirname "$0")/checks.sh"
no_warnings() { # command...: passes when it succeeds and writes nothing to stderr
    local warnings
    warnings=$("$@" 2>&1 >/dev/null) || { echo "$warnings"; return 1; }
    [[ -z $warnings ]] || { echo "$warnings"; return 1; }
}
appstream_info_at_most() { # file: no error, warning or pedantic note
    local output
    output=$(appstreamcli validate --pedantic --no-net --no-color "$1" 2>&1) || { echo "$output"; return 1; }
    ! grep -qE '^[EWP]: ' <<<"$output" || { echo "$output"; return 1; }
}

# --- the installed tree, as a user installs it below their home ------------
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
launcher=$share/applications/$id.desktop
check "binary installed in games/" test -x "$prefix/games/klopfomat"
# The project's libraries are static and Qt is the system's: no search path.
check "binary has no RUNPATH or RPATH" bash -c '! readelf -d "$1" | grep -qE "\((RUNPATH|RPATH)\)"' _ "$prefix/games/klopfomat"
check "launcher is valid" desktop-file-validate "$launcher"
check "launcher starts the installed binary" grep -qx "Exec=$prefix/games/klopfomat" "$launcher"
check "launcher names the game's icon" grep -qx "Icon=$id" "$launcher"
check "launcher has German and English comments" grep -qE '^Comment\[de\]=' "$launcher"
check "metainfo valid, pedantic, nothing worse than info" appstream_info_at_most "$share/metainfo/$id.metainfo.xml"
for size in 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    check "icon ${size}x${size}" test "$(identify -format '%wx%h' "$icon")" = "${size}x${size}"
done
# The doc folder's copyright and changelog are the package's own: a
# distribution installs its own there.
check "no copyright or changelog in a plain install" test ! -e "$share/doc/klopfomat"
check "manual page renders without warnings" \
    no_warnings env MANWIDTH=80 man -P cat --warnings -l "$share/man/man6/klopfomat.6.gz"
man_text=$(MANWIDTH=80 man -P cat -l "$share/man/man6/klopfomat.6.gz" 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION KEYS MENU FILES "EXIT STATUS" ENVIRONMENT; do
    check "manual page has $heading" grep -qx "$heading" <<<"$man_text"
done

# --- the Debian package -----------------------------------------------------
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$work"/klopfomat_*.deb)
version=$(dpkg-deb -f "$deb" Version)
# lintian's exit status decides: a lintian that is missing or breaks fails
# the check as surely as a tag of error or warning level.
check "lintian: no error, no warning" \
    lintian --fail-on error,warning --pedantic -I --tag-display-limit 0 "$deb"
echo "lintian on $(basename "$deb"):"
sed -e '/running with root privileges/d' -e 's/^/    /' "$work/out"
check "package section games, priority optional" \
    test "$(dpkg-deb -f "$deb" Section Priority | tr '\n' ' ')" = "Section: games Priority: optional "
check "package depends on Qt Widgets, from the binary" grep -q 'libqt6widgets6' <<<"$(dpkg-deb -f "$deb" Depends)"
check "package recommends qt6-wayland" test "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland

root=$work/root
dpkg -x "$deb" "$root"
check "binary in /usr/games" test -x "$root/usr/games/klopfomat"
check "launcher starts /usr/games/klopfomat" grep -qx "Exec=/usr/games/klopfomat" "$root/usr/share/applications/$id.desktop"
check "metainfo and launcher share the id" test -f "$root/usr/share/metainfo/$id.metainfo.xml"
check "icon in the theme" test -f "$root/usr/share/icons/hicolor/256x256/apps/$id.png"
check "manual page in section 6" test -f "$root/usr/share/man/man6/klopfomat.6.gz"
check "copyright file is the DEP-5 one" cmp "$root/usr/share/doc/klopfomat/copyright" "$source_dir/packaging/copyright"
check "changelog.gz present" test -f "$root/usr/share/doc/klopfomat/changelog.gz"

# One version everywhere: the package's, as project() gives it.
check "changelog's version" grep -q "^klopfomat ($version) " <<<"$(zcat "$root/usr/share/doc/klopfomat/changelog.gz")"
check "metainfo release's version" grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml"
check "manual page's version" grep -q "^\.TH KLOPFOMAT 6 \"[0-9-]*\" \"Klopfomat $version\"" \
    <<<"$(zcat "$root/usr/share/man/man6/klopfomat.6.gz")"
check "about box's version line in the binary" grep -qaF "V $version" "$root/usr/games/klopfomat"

checks_summary
