// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's adaptation to the desktop it runs on, wired in one place:
// what the windows need beyond what the form kit tells the platform, for
// one compositor, one Qt version or a screen reader. Each workaround lives
// in a file of its own that says whom it is for, its guard by the running
// versions, its report and its check; HACKING.md has them as one table.
#pragma once

namespace desktop {

// Call once, after the application is made and before the first window is
// created: the style, the screen reader's interfaces, and a watch on the
// application's windows, menus and fields. Later calls do nothing.
void adaptToDesktop();

} // namespace desktop
