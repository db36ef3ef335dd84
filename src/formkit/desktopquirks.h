// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game's windows do for one desktop or one Qt version beyond telling
// the platform what they are, all in one place. Each names the compositor and
// the Qt version it is for, why it is needed and the end-to-end check that
// fails without it.
#pragma once

class QWidget;

namespace formkit::quirks {

// Prepares a program window, once, after it is created: it is painted again
// whole, and keeps its fixed size, when its frame changes while it is shown.
void watchFrameChanges(QWidget *window);

// sway (1.7, 1.10) tiles every resizable window that has no parent across the
// workspace and floats only fixed-size windows and dialogs; tiles lie beneath
// floating windows, so a resizable window of its own would open beneath the
// fixed-size main window. Such a window is held at its size until sway has
// mapped it, which floats it; then it is resizable again.
// Check: e2e_realwindow_wayland, "help window floats above the tiles".
void floatWhenMapped(QWidget *window);

// On Wayland a shown window may activate itself only with the compositor's
// consent, which sway (1.7, 1.10) refuses with Qt 6.4 and 6.8 alike, and so
// do mutter 43 with Qt 6.4 and KWin 6.3 with Qt 6.8 (KWin 5.27 grants Qt
// 6.4's request); a window shown anew is put on top and active everywhere.
// True when raising a shown window needs hiding and showing it again.
// Check: e2e_realwindow_wayland, _gnome and _kde (on Debian 13), "help
// window raised and active again from the menu".
bool activationNeedsShowingAgain();
// After showing it again: asks for the window's activation once more when it
// is on the screen, should the compositor have taken it from the main window
// again meanwhile (mutter 43 and 48, once in about ten showings under load).
void activateWhenShown(QWidget *window);

} // namespace formkit::quirks
