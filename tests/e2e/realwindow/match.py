# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A game and a match, started and checked one way on every desktop."""

import time

from .accessible import Accessible, AnnouncementRecorder
from .gnome import GnomeDesktop
from .harness import check, wait_until
from .kde import KdeDesktop
from .wayland import WaylandDesktop
from .x11 import X11Desktop


class Players:
    """The rules as the players see them: who counts with which key."""

    def __init__(self):
        self.expect = {1: "a", 2: "l"}
        self.total = {1: 0, 2: 0}

    def typed(self, key):
        for player, pair in ((1, "as"), (2, "lk")):
            if key == self.expect[player]:
                self.total[player] += 1
                self.expect[player] = pair[1] if key == pair[0] else pair[0]


# When the keys open after the countdown's last text, as the announcements
# arrive on the bus: a second by the game's timer. The bound leaves room for
# the bus's delays on a busy machine, and none for a tick that comes late
# by a whole second or more.
KEYS_OPEN_AFTER = (0.8, 1.5)


def open_keys(desktop, ui, announcements, players, key="a", total_field="Player 1: Clicks Total"):
    """Types both players' first keys two seconds before the keys open: they
    must count for nobody. Waits for the keys to open after the countdown,
    measured by the moments the game announces ("Spielbeginn in 1s", then
    "Los!"), and types one key then, once: it must count. A key counted
    before the keys open, a dropped key, or keys that open late, fail the
    check."""
    early = "Spielbeginn in 2s"
    announcements.wait_for(early, 8)
    desktop.key("a", "l")
    typed_early = time.monotonic()
    last = "Spielbeginn in 1s"
    announcements.wait_for(last, 8)
    announcements.wait_for("Los!", 5)
    after = (None if announcements.when("Los!") is None or announcements.when(last) is None
             else announcements.when("Los!") - announcements.when(last))
    check(after is not None and KEYS_OPEN_AFTER[0] <= after <= KEYS_OPEN_AFTER[1],
          f"the keys open {after if after is None else round(after, 3)} s after {last!r} "
          f"(between {KEYS_OPEN_AFTER[0]} and {KEYS_OPEN_AFTER[1]} s)")
    opened = announcements.when("Los!")
    check(opened is not None and typed_early < opened,
          f"keys typed before the keys open ({round(opened - typed_early, 3) if opened else None} s before)")
    before = ui.text(total_field)
    check(before == "0", f"no key counted before the keys open ({before})")
    desktop.key(key)
    players.typed(key)
    try:
        wait_until(lambda: ui.text(total_field) == "1", 3, "the first key counted")
        counted = True
    except AssertionError:
        counted = False
    check(counted, f"the first key after the keys open counts, typed once ({ui.text(total_field)})")


TOTALS = {1: "Player 1: Clicks Total", 2: "Player 2: Clicks Total"}


def check_totals(ui, players, what):
    """Both players' totals as the players' keys make them; the game's own
    count is taken from there on, so that one miss fails one check only."""
    def totals():
        return {player: int(ui.text(name)) for player, name in TOTALS.items()}
    try:
        wait_until(lambda: totals() == players.total, 5, "the counts")
        check(True, f"{what}: counts {players.total}")
    except AssertionError:
        check(False, f"{what}: counts {totals()}, expected {players.total}")
        players.total = totals()


def start_match(desktop, binary, focus):
    """Starts the game and a match in it, so that the focus is where it is
    named ("field": started with Enter from the field that holds it;
    "window": by the start button, which greys and hands the focus to the
    window), and types the first key as the keys open (open_keys). Returns
    the game, its Accessible and the Players with that key counted."""
    game = desktop.start_game(binary)
    ui = Accessible(game.pid)
    desktop.new_game(ui)
    announcements = AnnouncementRecorder(game.pid)
    desktop.start(ui, focus)
    players = Players()
    open_keys(desktop, ui, announcements, players)
    announcements.stop()
    where = ui.focused()
    check((where is not None and where.startswith("Player")) == (focus == "field"),
          f"match started for the focus on the {focus}: the focus is on {where!r}")
    return game, ui, players


def end_match(desktop, game, ui, what):
    """Checks that what came before fell within the match (the countdown's
    last text stands during the first second; no verdict yet), and ends the
    game."""
    check("Punkte" not in ui.status(), f"{what}: every case within the match ({ui.status()!r})")
    game.terminate()
    game.wait(timeout=10)
    desktop.game = None


def make_desktop(kind, helper=None):
    """The desktop named; KDE's takes the fake-input client as helper."""
    if kind == "kde":
        return KdeDesktop(helper)
    return {"x11": X11Desktop, "wayland": WaylandDesktop, "gnome": GnomeDesktop}[kind]()
