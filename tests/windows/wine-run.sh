#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows test program under Wine, in a Wine folder of the build tree
# that this script prepares and ends:
#   wine-run.sh --setup             makes the Wine folder and starts Wine's
#                                   server and an X server for it, with
#                                   Wine's own desktop as the window manager
#   wine-run.sh --prefix            the same for the X server on DISPLAY,
#                                   which has a window manager of its own
#   wine-run.sh --stop              ends Wine's server (and the X server)
#   wine-run.sh PROGRAM ARGS...     runs the program (ctest's emulator)
# Environment: KLOPFOMAT_WINE_HOME, the folder (set by the test's CMake file).
set -euo pipefail
home=${KLOPFOMAT_WINE_HOME:?the Wine folder of the tests}
export WINEPREFIX=$home/prefix WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win64
# Wine's own caches below the build tree too; no Mono or Gecko download.
export XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine 10's wineserver dies at start ("free(): invalid pointer") with the
# build tree's TMPDIR; Windows programs keep their temporary files in the
# Wine folder's own Temp anyway.
unset TMPDIR
display_file=$home/display

# The Wine folder, for the X server on DISPLAY. A server that outlives
# each program (its background processes would otherwise hold ctest's
# output open), ended by --stop; it and the processes wineboot starts write
# to logs, not to ctest.
make_prefix() {
    echo "$DISPLAY" >"$display_file"
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >"$home/wineserver.log" 2>&1
    wineboot -i </dev/null >"$home/wineboot.log" 2>&1
    # A new folder does not see Wine's own faces (title buttons would show
    # as letters): they go into its Fonts folder.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    echo "== Wine $(wine --version) ready in $WINEPREFIX on $DISPLAY"
}

# What an earlier run left: its servers ended, its folder removed.
fresh_folder() {
    "$0" --stop || true
    rm -rf "$home" && mkdir -p "$home" "$XDG_CACHE_HOME"
}

case ${1:-} in
--prefix)
    [[ -n ${DISPLAY:-} ]] || { echo "wine-run.sh --prefix: no DISPLAY"; exit 1; }
    fresh_folder
    make_prefix
    ;;
--setup)
    fresh_folder
    # An X server of its own: Wine's windows need one even when Qt draws
    # offscreen (its message windows, the virtual desktop). The first free
    # display by its lock file; in a chroot that may be one a server
    # outside holds (its socket is in the abstract namespace), so then a
    # few others.
    started=
    for display in auto $((200 + RANDOM % 300)) $((200 + RANDOM % 300)) $((200 + RANDOM % 300)); do
        exec {fd}<> <(:)
        if [[ $display == auto ]]; then
            Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$home/xvfb.log" 2>&1 &
        else
            Xvfb ":$display" -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$home/xvfb.log" 2>&1 &
        fi
        xvfb=$!
        if read -r -t 20 number <&"$fd"; then
            started=:$number
            echo "$xvfb" >"$home/xvfb.pid"
            break
        fi
        # An attempt that timed out may still be starting: it is ended
        # before the next, which would otherwise lose track of it.
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        echo "Xvfb did not start (display $display): $(tail -n 3 "$home/xvfb.log")"
    done
    [[ -n $started ]] || exit 1
    export DISPLAY=$started
    make_prefix
    # Programs wait for activation from a window manager that is not there:
    # every window opens on one virtual desktop instead.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
    ;;
--stop)
    wineserver -k 2>/dev/null || true
    if [[ -f $home/xvfb.pid ]]; then
        kill "$(cat "$home/xvfb.pid")" 2>/dev/null || true
        rm -f "$home/xvfb.pid"
    fi
    ;;
*)
    [[ -f $display_file ]] || { echo "wine-run.sh: no Wine folder; the wine_setup test makes it"; exit 1; }
    export DISPLAY=$(cat "$display_file")
    # Wine hands no QT_ variable to a Windows program (so that a Linux
    # desktop's Qt settings stay out); WINEQT_ ones it passes as QT_.
    while IFS='=' read -r name _; do
        [[ $name == QT_* ]] && export "WINE$name=${!name}" && unset "$name"
    done < <(env)
    # QtTest writes to the debugger's channel unless told otherwise.
    export WINEQT_FORCE_STDERR_LOGGING=1
    exec wine "$@"
    ;;
esac
