#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a widget test in a real X server with a window manager
# (support/x11-session.sh), under the platform theme given (none: Qt's own
# look; gtk3-dark, qt6ct-dark and windows: the dark GTK theme, a dark qt6ct
# palette, the Windows style), as a desktop with that look would start the
# game.
# Usage: under-desktop-theme.sh THEME TEST [TEST ARGUMENTS...]
set -euo pipefail
theme=$1; shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME
case $theme in
    none) ;;                      # Qt's own look
    gtk3-dark)                    # GNOME's dark variant
        export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
    qt6ct-dark)                   # a dark palette chosen in Qt's own settings tool
        export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$work/config
        mkdir -p "$XDG_CONFIG_HOME/qt6ct"
        printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
            >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" ;;
    windows)                      # the Windows style, as QT_STYLE_OVERRIDE picks it
        export QT_STYLE_OVERRIDE=Windows ;;
    *) export QT_QPA_PLATFORMTHEME=$theme ;;
esac
"$(dirname "$0")/../support/x11-session.sh" dbus-run-session -- "$@"
