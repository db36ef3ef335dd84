// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The question box ("Confirmation") as the desktop shows it: centred on the
// screen where the platform lets a program place windows (placement.h),
// its question on one line at every scale, and its icon at the screen's
// resolution.
//
// The message box breaks a text wider than half a narrow screen (at scale
// 2, most screens), so its label is made as wide as its text; and the
// style's question icon has too few pixels for a scale of 2 on some styles,
// so it is taken at the screen's ratio, or drawn where the style has none
// that large. What Qt's message box does on every version (6.4 and 6.8
// read); guard: none. Check: tst_looks, closeQuestionOnOneLineCentredSharp.
#pragma once

class QMessageBox;

namespace desktop {

// Call as the box is about to be shown, before it takes its size.
void prepareQuestionBox(QMessageBox *box);

} // namespace desktop
