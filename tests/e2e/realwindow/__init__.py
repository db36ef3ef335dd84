# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Real display servers for end-to-end tests, with the game started in them,
real key events, and what the windows show read back over AT-SPI, from
outside the process:

- X11Desktop: Xvfb with the openbox window manager, as the desktop tests
  have it (tests/support/x11-session.sh), keys through xdotool;
- WaylandDesktop, KdeDesktop, GnomeDesktop: sway, KWin and mutter, headless,
  on one Wayland session base (_WaylandSession), each with its compositor's
  own way to type and to take pictures. A compositor refuses to run as
  root, or the test keeps it from doing so; tests/e2e/as-test-user.sh starts
  the test as an ordinary user.

Keys are named as in KEYS (or are letters) on every desktop, a new game and
a match are started one way (Desktop.new_game, Desktop.start), and a
scenario asks a desktop what it can tell or do (its capabilities in
Desktop), never which desktop it is.

Every step waits on a condition (a window shown or active, a text read, a
bus answering), never on a fixed sleep. A desktop removes its temporary
folders when closed.

A module a concern: harness (checks, waits, processes), desktop (the base
class), x11, wayland (the session base and sway), kde, gnome, keys,
pixels, match (a game and a match), accessible (what the windows show, and
the recorders). The names a test uses are here.

Runs with Debian's python3 (for the AT-SPI bindings) inside dbus-run-session."""

from .accessible import Accessible, AnnouncementRecorder, StatusRecorder
from .desktop import Desktop
from .gnome import GnomeDesktop
from .harness import MAIN, READY, check, popen, summary, wait_until, watchdog
from .kde import KdeDesktop
from .keys import KEYS, named_key
from .match import Players, check_totals, end_match, make_desktop, open_keys, start_match
from .pixels import find_inside, rgb_rows
from .wayland import WaylandDesktop
from .x11 import X11Desktop

__all__ = ["Accessible", "AnnouncementRecorder", "StatusRecorder", "Desktop", "GnomeDesktop", "KdeDesktop",
           "WaylandDesktop", "X11Desktop", "MAIN", "READY", "KEYS", "named_key", "check", "popen", "summary",
           "wait_until", "watchdog", "Players", "check_totals", "end_match", "make_desktop", "open_keys",
           "start_match", "find_inside", "rgb_rows"]
