// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window whose frame changes while it is shown keeps its fixed size and is
// painted again whole.
// A Wayland compositor may hand the title bar to the program or take it back
// at any time (sway's "border" command does); the window then gets new
// buffers with room for Qt's own frame, but Qt repaints only the controls it
// knows to be out of date, and the others stay blank until something changes
// them.
#pragma once

namespace formkit {

// Call once, after the application object exists.
void repaintWindowsWhenTheirFrameChanges();

} // namespace formkit
