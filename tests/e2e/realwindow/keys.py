# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""One table of key names for every desktop, and their evdev codes."""


KEYS = {"Return": (0xff0d, 28), "Escape": (0xff1b, 1), "Tab": (0xff09, 15), "End": (0xff57, 107),
        "Home": (0xff50, 102), "F4": (0xffc1, 62), "space": (0x20, 57),
        "alt": (0xffe9, 56), "ctrl": (0xffe3, 29), "shift": (0xffe1, 42)}
_LETTER_CODES = {letter: code for first, row in ((16, "qwertyuiop"), (30, "asdfghjkl"), (44, "zxcvbnm"))
                 for letter, code in zip(row, range(first, first + len(row)))}


def named_key(key):
    """The key as the table knows it, or a letter; anything else is a
    mistake in the test, named here rather than typed as something else."""
    if key in KEYS or key in _LETTER_CODES:
        return key
    raise ValueError(f"no key {key!r} on every desktop: add it to KEYS")


def evdev_code(key):
    key = named_key(key)
    return KEYS[key][1] if key in KEYS else _LETTER_CODES[key]
