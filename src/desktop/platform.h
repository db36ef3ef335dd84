// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program runs on, as the guards of the workarounds ask it: the
// Qt it runs with (not the one it was built with: a Debian update or the
// Windows zip's own Qt may differ), the display server and the compositor.
#pragma once

namespace desktop::platform {

// Whether the Qt libraries loaded now are at least major.minor.
bool qtAtLeast(int major, int minor);

bool onWayland();
// sway names its IPC socket to every program it starts.
bool underSway();
// The desktop the session says it is (XDG_CURRENT_DESKTOP, a list), and
// Plasma's major version (KDE_SESSION_VERSION), 0 where none is said.
bool desktopIs(const char *name);
int plasmaMajor();

// Where Qt has its screen-reader bridge (AT-SPI, on Linux and the BSDs).
constexpr bool hasAtSpiBridge()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
    return true;
#else
    return false;
#endif
}

// Whether the workaround of that name is switched off for this run:
// KLOPFOMAT_WITHOUT names those to leave out, separated by commas, so that a
// workaround's check runs without it on a new Qt or compositor without
// building anything anew (HACKING.md's table has the names).
bool switchedOff(const char *workaround);

} // namespace desktop::platform
