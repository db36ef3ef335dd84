// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's own widget style, with what the game's windows show on every
// desktop: a push button with the keyboard focus carries a dotted focus mark
// inside its caption area, besides the default button's frame, so a keyboard
// player sees what Space will press; and a greyed caption stays legible, at
// least 3:1 against the button's face in every theme.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace formkit {

class FormStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps a new instance of the style the application would use.
    FormStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// The greyed text colour to draw on the given face: the theme's own where it
// is legible enough, else moved towards the normal text until it is.
QColor legibleGreyedText(const QColor &greyed, const QColor &normal, const QColor &face);

// Puts the style on the application, around the style it has chosen.
void useFormStyle();

} // namespace formkit
