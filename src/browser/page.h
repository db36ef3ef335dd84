// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program in a web page: what the page gives it, and what it tells the
// page.
#pragma once

class QCoreApplication;

namespace browser {

// The face the windows were laid out for, from the program's resources: a
// page offers Qt no fonts of the machine's.
void addLayoutFaces();

// From now on the end of the run loop (a confirmed close) ends the program:
// a page cannot close, and Qt's run loop never returns to the main block in
// a browser, so the windows go and the page is told, which says so and
// offers to start again.
void endProgramWithRunLoop(QCoreApplication &app);

// A page has no window manager: from now on a window that its program does
// not place is placed as a desktop's would, once, when first shown: in the
// middle of the page, or a dialog over the middle of its window.
void placeWindowsAsAWindowManagerWould(QCoreApplication &app);

} // namespace browser
