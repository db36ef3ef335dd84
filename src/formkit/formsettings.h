// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Window settings that Qt Designer cannot express as widget properties: the
// border style, the title-bar buttons and the placement. The .ui files record
// them as dynamic properties of the form, and this applies them, so that the
// layout data alone decides them:
//   borderStyle  "bsSingle" (fixed size) or "bsSizeable" (the default)
//   borderIcons  "biSystemMenu,biMinimize[,biMaximize]"
//   position     "poDefaultPosOnly" (the window system places it, the default)
//                or "poDesigned" with designedPosition (a QPoint)
//   autoSize     on a QLabel: the label is sized to its text
//   continuesText on a QLabel: a further line of a text that a label before
//                it holds whole as its accessible name; screen readers are
//                shown the whole text once, not this line
//   fontHeight   on the form or a control: the font's character height in
//                pixels, negated as the layout data writes it (-11: 11 pixels);
//                Designer's fonts know points only
// A value the code does not know is an error: fatal in a debug build.
#pragma once

#include <QStringList>

class QWidget;

namespace formkit {

// Call once, right after setupUi(), before the window is first shown.
void applyFormSettings(QWidget *form);

// What is wrong with the form's settings, one line a mistake; none when all
// are known.
QStringList formSettingsErrors(const QWidget *form);

// Maps the face the windows were designed with ("MS Sans Serif") onto faces
// found on this desktop. Call once, before the first window is created.
void substituteDesignFonts();

} // namespace formkit
