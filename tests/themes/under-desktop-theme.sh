#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a widget test in a real X server with a window manager, under the
# platform theme given (none: Qt's own look; gtk3-dark, qt6ct-dark and
# windows: the dark GTK theme, a dark qt6ct palette, the Windows style), as
# a desktop with that look would start the game. KLOPFOMAT_XVFB_SCREEN sets the screen (1280x1024x24).
# Usage: under-desktop-theme.sh THEME TEST [TEST ARGUMENTS...]
set -euo pipefail
theme=$1; shift
work=$(mktemp -d)
cleanup() {
    kill "${watch:-}" 2>/dev/null || true
    kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
exec {displayfd}>"$work/display"
Xvfb -displayfd "$displayfd" -screen 0 ${KLOPFOMAT_XVFB_SCREEN:-1280x1024x24} -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do [[ -s $work/display ]] && break; sleep 0.05; done
if [[ ! -s $work/display ]]; then
    echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=:$(head -n1 "$work/display")

# The window manager is up once it names itself on the root window. One that
# ended before that is started again: without it no window is ever framed
# or given the focus, and every test of frames and focus would wait in vain.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 600); do
        wm_up && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    wm_up && break
    echo "openbox did not come up (attempt $attempt):"; cat "$work/openbox.log"
    kill "$wm" 2>/dev/null || true
done
wm_up || exit 1
# Should the window manager end while the test runs, the test's log says so
# at once (a test then waits for frames and focus until its time is up).
(
    while kill -0 "$wm" 2>/dev/null; do sleep 1 >/dev/null 2>&1; done
    echo "openbox ended while the test ran:"; cat "$work/openbox.log"
) &
watch=$!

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
dbus-run-session -- "$@"
