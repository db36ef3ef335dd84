// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace formkit {

namespace {

// Reached against the palette's face with room for the lighter gradient that
// styles such as Fusion paint on it.
constexpr double GreyedContrast = 3.5;

// Relative luminance: each sRGB channel is made linear, then weighted. White gives 1 and black
// gives 0.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        // Channels up to 0.04045 lie on the straight segment; above it the power curve applies.
        // For example, 0.5 becomes (0.555/1.055)^2.4, about 0.214.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 offsets keep the ratio finite. White on black gives 1.05/0.05 = 21, and equal
    // colours give 1, in either argument order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleGreyedText(const QColor &greyed, const QColor &normal, const QColor &face)
{
    QColor colour = greyed;
    // Each step starts again from greyed, a twentieth further towards normal, and stops at the
    // first colour that reaches 3.5. If even normal (step 20, t = 1) falls short, normal is
    // returned anyway.
    for (int step = 1; step <= 20 && contrastRatio(colour, face) < GreyedContrast; ++step) {
        const double t = step / 20.0;
        colour = QColor::fromRgbF(float(greyed.redF() + t * (normal.redF() - greyed.redF())),
                                  float(greyed.greenF() + t * (normal.greenF() - greyed.greenF())),
                                  float(greyed.blueF() + t * (normal.blueF() - greyed.blueF())));
    }
    return colour;
}

// QProxyStyle takes ownership of the style created here, a fresh instance of the current style
// looked up by name.
FormStyle::FormStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void FormStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    // The adjusted colour goes into a copy of the option, so only this drawing sees it and the
    // widget's palette stays unchanged.
    if (element == CE_PushButtonLabel && button && !(button->state & State_Enabled)) {
        QStyleOptionButton greyed = *button;
        const QPalette &palette = button->palette;
        greyed.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                                legibleGreyedText(palette.color(QPalette::Disabled, QPalette::ButtonText),
                                                  palette.color(QPalette::Active, QPalette::ButtonText),
                                                  palette.color(QPalette::Disabled, QPalette::Button)));
        QProxyStyle::drawControl(element, &greyed, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // The mark is drawn after the base style has painted the whole button, so it lies on top.
    if (element == CE_PushButton && button && (button->state & State_HasFocus)
        && (button->state & State_Enabled)) {
        // Dotted, one pixel on and one off, four pixels inside the edge; dots
        // rather than a dashed pen, so that they stay dots at every scale.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QColor dot = button->palette.color(QPalette::Active, QPalette::ButtonText);
        // For a 75×23 button at the origin, right() is 74 and bottom() is 22; the mark then spans
        // x 4–69 and y 4–17.
        const QRect mark = button->rect.adjusted(4, 4, -5, -5);
        for (int x = mark.left(); x <= mark.right(); x += 2) {
            painter->fillRect(x, mark.top(), 1, 1, dot);
            painter->fillRect(x, mark.bottom(), 1, 1, dot);
        }
        // Starting two below the top and stopping before the bottom keeps the corner dots, which
        // the row loop already drew.
        for (int y = mark.top() + 2; y < mark.bottom(); y += 2) {
            painter->fillRect(mark.left(), y, 1, 1, dot);
            painter->fillRect(mark.right(), y, 1, 1, dot);
        }
        painter->restore();
    }
}

void useFormStyle()
{
    // QApplication takes ownership of the new style.
    QApplication::setStyle(new FormStyle);
}

} // namespace formkit
