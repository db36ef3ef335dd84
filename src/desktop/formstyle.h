// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's own widget style, with what the game's windows show on every
// desktop: a push button with the keyboard focus carries a focus mark inside
// its caption area, besides the default button's frame, so a keyboard player
// sees what Space will press (a dotted one added where the style draws none
// of its own); and a greyed caption stays legible, at least 3.5:1 against
// the face the style actually paints behind it, light or dark.
// Not a fault of one Qt version but what styles draw (Fusion's faint focus
// ring; greyed captions on Fusion's gradient, lighter on dark palettes), so
// it serves every style and version. Check: tst_looks,
// focusMarkOnFocusedButtons and greyedStartButtonLegible, in every look.
#pragma once

#include <QColor>
#include <QImage>
#include <QProxyStyle>

#include <initializer_list>
#include <map>
#include <tuple>
#include <utility>

class QStyleOptionButton;

namespace desktop {

class FormStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps a new instance of the style the application would use.
    FormStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
    // The lightest and the darkest colour the style paints under a button's
    // caption.
    std::pair<QColor, QColor> paintedFace(const QStyleOptionButton &label, const QWidget *widget) const;
    // Whether the style's own focus mark on this button stands out, 3:1
    // against the same button unfocused, as focus marks should.
    bool styleMarksFocus(const QStyleOptionButton &button, const QWidget *widget) const;

    // Both are found by drawing the button into images, which costs more
    // than the paint itself; what the style draws depends only on the
    // palette, the button's size, state and features, so each answer is
    // worked out once per look and kept. A new palette (a desktop turned
    // dark) brings new looks; a new style is a new FormStyle.
    using Look = std::tuple<qint64, int, int, int, int>;
    static Look lookOf(const QStyleOptionButton &button, const QSize &size);
    mutable std::map<Look, std::pair<QColor, QColor>> m_faces;
    mutable std::map<Look, bool> m_marksFocus;

    // The dotted focus mark, drawn into a picture once per size, colour and
    // whole scale.
    void drawFocusMark(const QStyleOptionButton &button, QPainter *painter) const;
    using MarkKey = std::tuple<int, int, QRgb, int>;
    mutable std::map<MarkKey, QImage> m_marks;
};

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// The greyed text colour to draw on the given faces: the theme's own where it
// is legible enough on each, else moved towards the normal text until it is.
QColor legibleGreyedText(const QColor &greyed, const QColor &normal, std::initializer_list<QColor> faces);

// Puts the style on the application, around the style it has chosen.
void useFormStyle();

} // namespace desktop
