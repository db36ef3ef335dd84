# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Keyboard layouts, dead keys and Compose in a real X server, which alone
composes as a player's desktop does. A key counts as the character its
layout makes: the key that types "a" on an AZERTY keyboard counts, Cyrillic
letters count for nobody, and nothing is composed: a dead key or Compose is
no character, and the letter after it counts as itself. The same keys give
the same counts whether a number field holds the focus (the match started
with Enter) or the window itself (the match started with a click on the
button, which is greyed then). Layouts switch in the middle of each match."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from realwindow import X11Desktop, check_totals, end_match, start_match, summary, watchdog  # noqa: E402



def plain(players):
    """The keys that type each player's next letter: both count."""
    return [players.expect[1], players.expect[2]], [players.expect[1], players.expect[2]]


def dead(dead_key, player=1):
    """A dead key, then the key of the player's next letter: the dead key
    counts for nobody, the letter counts."""
    return lambda players: ([dead_key, players.expect[player]], [players.expect[player]])


def compose(players):
    """Compose, then player 1's next letter twice (which would compose å or
    ß): both letters arrive, the second out of turn."""
    letter = players.expect[1]
    return ["Multi_key", letter, letter], [letter, letter]


def cyrillic(_):
    """The keys where a, s, l and k lie on a US keyboard, in the Russian
    layout: ф ы д л, which count for nobody."""
    return ["Cyrillic_ef", "Cyrillic_yeru", "Cyrillic_de", "Cyrillic_el"], []


# Name, setxkbmap's layout arguments, and what to type.
CASES = [
    ("us: the keys", ["us"], plain),
    ("de: the keys", ["de"], plain),
    ("de: dead ^ then a letter", ["de"], dead("dead_circumflex")),
    ("de: dead ´ then a letter", ["de"], dead("dead_acute")),
    ("fr: the keys that type the letters", ["fr"], plain),
    ("fr: dead ^ then the key that types a letter", ["fr"], dead("dead_circumflex")),
    ("dvorak: the keys", ["us", "-variant", "dvorak"], plain),
    ("ru: the keys of a s l k", ["ru"], cyrillic),
    ("us-intl: dead ' then player 1's letter", ["us", "-variant", "intl"], dead("dead_acute")),
    ("us-intl: dead ' then player 2's letter", ["us", "-variant", "intl"], dead("dead_acute", 2)),
    ("us-intl: the keys", ["us", "-variant", "intl"], plain),
    ("Compose (right Alt) then a letter twice", ["us", "-option", "compose:ralt"], compose),
    ("us again: the keys", ["us"], plain),
]


# The players' letters on keys of their own (F13 to F16, which no layout
# here types with). Each case ends with player 2's next letter; a layout
# without it (Russian) would have xdotool bind it to a spare key for that one
# keystroke only, and now and then the binding was gone again before the
# game read the keymap: the keystroke counted as nothing.
LETTER_KEYS = " ".join(f"key <FK{13 + i}> {{ [ {letter} ] }};" for i, letter in enumerate("aslk"))


def layout(desktop, arguments):
    # The options are reset each time; the keymap change reaches the game
    # before any key sent after it, in the X server's order of events.
    keymap = subprocess.run(["setxkbmap", "-option", "", *arguments, "-print"], env=desktop.env,
                            capture_output=True, text=True, check=True).stdout
    keymap, found = re.subn(r'(xkb_symbols\s*\{\s*include\s*"[^"]*")', lambda m: f"{m.group(1)} {LETTER_KEYS}",
                            keymap)
    assert found == 1, keymap
    subprocess.run(["xkbcomp", "-w", "0", "-", desktop.display], input=keymap, text=True, env=desktop.env,
                   check=True)


def match(desktop, binary, focus):
    """One match, started so that the focus is where it is named."""
    layout(desktop, ["us"])
    game, ui, players = start_match(desktop, binary, focus)

    for name, arguments, keys_of in CASES:
        layout(desktop, arguments)
        keys, made = keys_of(players)
        # Then player 2's next key, which counts: once its count is in, so
        # is everything typed before it.
        sync = players.expect[2]
        desktop.key(*keys, sync)
        for character in made + [sync]:
            players.typed(character)
        check_totals(ui, players, f"{focus}, {name}")
    end_match(desktop, game, ui, focus)


def main(binary):
    desktop = X11Desktop()
    try:
        for focus in ("field", "window"):
            match(desktop, binary, focus)
    finally:
        desktop.close()
    return summary()


if __name__ == "__main__":
    # Ends a hanging test shortly before ctest's timeout, desktop stopped.
    watchdog(int(os.environ.get("KLOPFOMAT_E2E_TIMEOUT", "120")) - 10)
    sys.exit(main(sys.argv[1]))
