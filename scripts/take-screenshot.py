# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Takes the screenshot that the README and the AppStream metainfo show: the
real main window under Xvfb, twelve seconds before the end of a match that
two simulated players type into at changing rates.

Usage (from the source folder, after the default build):
    dbus-run-session -- /usr/bin/python3 scripts/take-screenshot.py \\
        [build/default/src/app/klopfomat] [data/screenshots/match-in-progress.png]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from realwindow import Accessible, X11Desktop  # noqa: E402


def one_second_of_typing(desktop, strokes1, strokes2):
    """Both players' keys for one second, interleaved evenly."""
    keys = []
    for i in range(max(strokes1, strokes2)):
        if i < strokes1:
            keys.append("as"[i % 2])
        if i < strokes2:
            keys.append("lk"[i % 2])
    desktop.key(*keys, delay_ms=max(1, 900 // max(1, len(keys))))


def main(binary, output):
    desktop = X11Desktop()
    try:
        game = desktop.start_game(binary)
        ui = Accessible(game.pid)
        desktop.key_to("Klopfomat", "alt+d", "n")
        ui.wait_for_status(lambda s: s == "Bereit zum spielen...", 5)
        desktop.key_to("Klopfomat", "Return")
        ui.wait_for_status(lambda s: s == "Spielbeginn in 1s", 8)
        # A warm-up, a peak and a tiring finish for player 1; a steadier
        # player 2 who catches up. Typing goes on until the status line
        # shows the moment of the picture, so no second is left empty.
        rates = [(6, 4), (9, 7), (11, 8), (12, 9), (10, 9), (9, 10), (8, 10),
                 (8, 11), (7, 10), (6, 11), (7, 12), (6, 11), (5, 12), (6, 11),
                 (5, 10), (4, 11), (5, 10), (4, 9)]
        second = 0
        while ui.status() != "Spielzeit -12s":
            strokes1, strokes2 = rates[min(second, len(rates) - 1)]
            one_second_of_typing(desktop, strokes1, strokes2)
            second += 1
        desktop.screenshot(output, desktop.client_area("Klopfomat"))
        print(f"wrote {output}")
    finally:
        desktop.close()


if __name__ == "__main__":
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(source, "build/default/src/app/klopfomat"),
         sys.argv[2] if len(sys.argv) > 2 else os.path.join(source, "data/screenshots/match-in-progress.png"))
