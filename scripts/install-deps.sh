#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, playing and testing need,
# only those that are missing. Safe to run again.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    # run: the platform plugins and the faces that stand in for the designed one
    qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core
    # tests: a real X server with a window manager and real key events
    xvfb xauth openbox xdotool x11-utils imagemagick
    # tests: the session's end, from a session manager of the tests' own
    libsm-dev
    # tests: the platform themes of GNOME (GTK), of the desktop portal and of
    # Qt's own settings tool (for a dark palette); keyboard layouts
    qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme qt6ct x11-xkb-utils
    # tests: reading the windows over the accessibility bus
    dbus dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0
    # packaging: validating the launcher and metainfo, building the .deb
    desktop-file-utils appstream dpkg-dev file lintian reuse groff-base man-db xz-utils
    # Wayland: the platform plugin for playing; a headless compositor, typing and screenshots for tests
    qt6-wayland sway wtype grim
    # robustness: sanitizers and libFuzzer (each release's default clang)
    clang libclang-rt-dev
    # the source release is made from what git tracks, and the code's layout
    # checked there; the fresh-Debian check
    git clang-format debootstrap
)

# The desktops most people run, for the end-to-end tests: GNOME's compositor
# with PipeWire for its screen casts, KDE Plasma's with its title bars and
# the protocol its fake input speaks; and a screen reader. Their
# recommendations (whole desktop sessions, speech synthesizers) are left out.
desktops=(
    mutter pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good
    kwin-wayland kwin-style-breeze plasma-wayland-protocols libwayland-dev pkgconf
    # what a blind player hears: the Orca screen reader and its speech server
    orca speech-dispatcher
    # the input methods players run: IBus (Qt's plugin is part of Qt's GUI
    # library) and fcitx5, each with a Chinese or Japanese engine
    ibus ibus-libpinyin ibus-anthy fcitx5 fcitx5-frontend-qt6 fcitx5-anthy
    # Windows: the cross compilers (the posix-threads kind Qt needs), Wine
    # with its own faces, and reading what Wine's windows show (they are
    # not on the accessibility bus) from the screen's pixels
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine fonts-wine python3-xlib
)

# The browser: emscripten for Qt and the game, Chromium and Firefox driven
# over their remote protocols for the tests. Only from Debian 13 on: Debian
# 12's emscripten is too old for Qt 6 (on a Debian 12 machine the browser
# is built and tested in the fresh Debian 13 system of the test command).
if dpkg --compare-versions "$(. /etc/os-release && echo "${VERSION_ID:-0}")" ge 13; then
    desktops+=(emscripten chromium firefox-esr python3-websocket)
fi

missing_of() {
    local package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ $status == "install ok installed" ]] || echo "$package"
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_desktops < <(missing_of "${desktops[@]}")
[[ ${#missing[@]} -eq 0 && ${#missing_desktops[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]} ${missing_desktops[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
[[ ${#missing[@]} -eq 0 ]] || "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
[[ ${#missing_desktops[@]} -eq 0 ]] \
    || "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing_desktops[@]}"
