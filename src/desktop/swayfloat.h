// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// sway (1.7, 1.10) tiles every resizable window that has no parent across the
// workspace and floats only fixed-size windows and dialogs; tiles lie beneath
// floating windows, so a resizable window of its own would open beneath the
// fixed-size main window. Such a window is held at its size until sway has
// mapped it, which floats it; then it is resizable again. sway's own policy,
// not a fault (any Qt; guard: sway's socket named to the program). Report:
// none (as designed).
// Check: e2e_realwindow_wayland, "help window floats above the tiles".
#pragma once

class QWidget;

namespace desktop {

// Call when a window is shown; only a resizable window of its own, under
// sway, is held.
void floatWhenMapped(QWidget *window);

} // namespace desktop
