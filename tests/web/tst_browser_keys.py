#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The keys a browser keeps for itself must not be the game's: every key
and shortcut the game uses, typed as real X key events into a page that
takes every key as the game's page does, must reach the page, and the page
must keep the focus (the browser's address bar or menu bar taking it
would leave the game without keys). In Debian's Chromium and Firefox ESR,
each in a normal window on an X server.

Usage: tst_browser_keys.py BROWSER ARTEFACTS   (chromium or firefox)
(inside dbus-run-session, with tests/e2e on PYTHONPATH)."""
import os
import shutil
import sys

from realwindow import X11Desktop, check, summary, wait_until, watchdog
from webpage import Chromium, Firefox, Server

# Every key the game takes, as xdotool names it, with the key the page
# sees: the players' letters, the menus' and their items' letters (Alt+D
# Datei, N Neues Spiel, B Beenden, Alt+H Hilfe, H Hilfe, I Info), the
# question's J and N, Enter (start, OK), Tab (from field to field), Escape
# (closes a menu or the info box), Space (a focused button), the arrows (in
# a menu).
GAME_KEYS = [("a", "a"), ("s", "s"), ("l", "l"), ("k", "k"), ("alt+d", "d"), ("n", "n"), ("b", "b"),
             ("alt+h", "h"), ("h", "h"), ("i", "i"), ("j", "j"), ("Return", "Enter"), ("Tab", "Tab"),
             ("Escape", "Escape"), ("space", " "), ("Up", "ArrowUp"), ("Down", "ArrowDown"),
             ("Left", "ArrowLeft"), ("Right", "ArrowRight")]
PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pages")


def main(kind, artefacts):
    shutil.rmtree(artefacts, ignore_errors=True)
    os.makedirs(artefacts)
    watchdog(150)
    desktop = X11Desktop()
    server = Server(PAGES, record="/seen")
    browser = None
    try:
        url = server.url + "keys.html"
        browser = Chromium(desktop, artefacts, url) if kind == "chromium" else Firefox(desktop, artefacts, url)
        wait_until(lambda: any(seen.get("ready") for seen in server.recorded()), 60, f"the page in {kind}")
        # Into the page, as a player clicks into the game.
        desktop.xdotool("search", "--sync", "--onlyvisible", "--name", "Tasten", "windowactivate", "--sync")
        desktop.xdotool("mousemove", "512", "400", "click", "1")
        for xkey, key in GAME_KEYS:
            before = len(server.recorded())
            desktop.key(xkey)
            try:
                # A modifier's own key press comes first, in Firefox.
                seen = wait_until(lambda: [s for s in server.recorded()[before:]
                                           if s.get("key") not in ("Alt", "Control", "Shift")], 5,
                                  f"{xkey} on the page")[0]
            except AssertionError:
                check(False, f"{kind}: {xkey} never reached the page")
                continue
            check(seen.get("key", "").lower() == key.lower() and seen.get("focus"),
                  f"{kind}: {xkey} reached the page, which kept the focus ({seen})")
    finally:
        if browser:
            browser.close()
        server.close()
        desktop.close()
    return summary()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
