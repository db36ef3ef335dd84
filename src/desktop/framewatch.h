// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window on Wayland whose frame or scale changes while it is shown.
//
// When the compositor hands the title bar to the program or takes it back
// (sway 1.7 and 1.10, "border csd"), the window is painted again whole (Qt
// 6.4 and 6.8; guard: the running Qt before 6.9) and keeps its fixed size
// (Qt 6.8; guard: the running Qt 6.8). On X11 the window manager draws the
// frame around the client area, and nothing changes for the program.
// Report: none found for widgets (QTBUG-77030 is the same toggle leaving a
// Qt Quick window blank). Check: e2e_realwindow_wayland, "with the
// program's frame ... the client area stands whole".
//
// When the scale of the output the window is on changes and the window's
// ratio stays behind (Qt 6.4), its native window is made anew, which takes
// the new scale. Check: e2e_scale_change_wayland.
#pragma once

class QWidget;

namespace desktop {

// Watches a shown window (one with a native window), once; nothing off
// Wayland.
void watchFrameChanges(QWidget *window);

} // namespace desktop
