// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formstyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Reached against the palette's face and against every shade the style
// paints under the caption (Fusion's gradient, lighter on dark palettes).
constexpr double GreyedContrast = 3.5;

double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleGreyedText(const QColor &greyed, const QColor &normal, std::initializer_list<QColor> faces)
{
    const auto weakest = [faces](const QColor &text) {
        double ratio = 21;
        for (const QColor &face : faces)
            ratio = std::min(ratio, contrastRatio(text, face));
        return ratio;
    };
    QColor colour = greyed;
    for (int step = 1; step <= 20 && weakest(colour) < GreyedContrast; ++step) {
        const double t = step / 20.0;
        colour = QColor::fromRgbF(float(greyed.redF() + t * (normal.redF() - greyed.redF())),
                                  float(greyed.greenF() + t * (normal.greenF() - greyed.greenF())),
                                  float(greyed.blueF() + t * (normal.blueF() - greyed.blueF())));
    }
    return colour;
}

namespace {

// The answer kept for look, worked out by make the first time. Only a few
// looks are kept: those of palettes no longer in use are never asked again.
template <typename Kept, typename Make>
typename Kept::mapped_type remembered(Kept &kept, const typename Kept::key_type &look, Make make)
{
    if (const auto found = kept.find(look); found != kept.end())
        return found->second;
    if (kept.size() >= 32)
        kept.clear();
    return kept.emplace(look, make()).first->second;
}

} // namespace

namespace {

// Dotted, one pixel on and one off, four pixels inside the edge of rect;
// dots rather than a dashed pen, so that they stay dots at every scale.
void drawDots(QPainter &painter, const QRect &rect, const QColor &dot)
{
    const QRect mark = rect.adjusted(4, 4, -5, -5);
    for (int x = mark.left(); x <= mark.right(); x += 2) {
        painter.fillRect(x, mark.top(), 1, 1, dot);
        painter.fillRect(x, mark.bottom(), 1, 1, dot);
    }
    for (int y = mark.top() + 2; y < mark.bottom(); y += 2) {
        painter.fillRect(mark.left(), y, 1, 1, dot);
        painter.fillRect(mark.right(), y, 1, 1, dot);
    }
}

bool isWhole(qreal value) { return value == std::floor(value); }

} // namespace

void FormStyle::drawFocusMark(const QStyleOptionButton &button, QPainter *painter) const
{
    const QColor dot = button.palette.color(QPalette::Active, QPalette::ButtonText);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Dot by dot the mark cost twice the button itself: it is drawn once
    // per size, colour and scale and kept as a picture, where the picture
    // lands on whole device pixels at a whole scale, which gives the same
    // pixels. Elsewhere (a fractional scale) dot by dot.
    const QTransform device = painter->deviceTransform();
    const qreal scale = device.m11();
    const QPointF origin = device.map(QPointF(button.rect.topLeft()));
    if (device.type() <= QTransform::TxScale && scale == device.m22() && scale >= 1 && isWhole(scale)
        && isWhole(origin.x()) && isWhole(origin.y())) {
        const MarkKey key{button.rect.width(), button.rect.height(), dot.rgba(), int(scale)};
        const QImage mark = remembered(m_marks, key, [&] {
            QImage picture(button.rect.size() * int(scale), QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(scale);
            picture.fill(Qt::transparent);
            QPainter onPicture(&picture);
            drawDots(onPicture, QRect(QPoint(0, 0), button.rect.size()), dot);
            return picture;
        });
        painter->drawImage(button.rect.topLeft(), mark);
    } else {
        drawDots(*painter, button.rect, dot);
    }
    painter->restore();
}

FormStyle::Look FormStyle::lookOf(const QStyleOptionButton &button, const QSize &size)
{
    return {button.palette.cacheKey(), size.width(), size.height(), int(button.state), int(button.features)};
}

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void FormStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element == CE_PushButtonLabel && button && !(button->state & State_Enabled)) {
        QStyleOptionButton greyed = *button;
        const QPalette &palette = button->palette;
        const auto [light, dark] = remembered(m_faces, lookOf(*button, widget ? widget->size() : button->rect.size()),
                                              [&] { return paintedFace(*button, widget); });
        greyed.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                                legibleGreyedText(palette.color(QPalette::Disabled, QPalette::ButtonText),
                                                  palette.color(QPalette::Active, QPalette::ButtonText),
                                                  {palette.color(QPalette::Disabled, QPalette::Button), light, dark}));
        QProxyStyle::drawControl(element, &greyed, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && button && (button->state & State_HasFocus) && (button->state & State_Enabled)
        && !remembered(m_marksFocus, lookOf(*button, button->rect.size()),
                       [&] { return styleMarksFocus(*button, widget); })) {
        drawFocusMark(*button, painter);
    }
}

bool FormStyle::styleMarksFocus(const QStyleOptionButton &button, const QWidget *widget) const
{
    // The button drawn with and without the focus: Fusion's faint ring
    // fails the test and gets the dots; the dotted or dashed rectangles of
    // Windows or Adwaita pass and get none beside theirs.
    const QRect rect = button.rect;
    if (rect.isEmpty())
        return false;
    const auto draw = [&](const QStyleOptionButton &option) {
        QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(option.palette.color(QPalette::Window));
        QPainter painter(&image);
        painter.translate(-rect.topLeft());
        QProxyStyle::drawControl(CE_PushButton, &option, &painter, widget);
        return image;
    };
    QStyleOptionButton unfocused = button;
    unfocused.state &= ~State_HasFocus;
    const QImage with = draw(button), without = draw(unfocused);
    // Inside the frame, where a focus mark lies and the default button's
    // frame does not.
    const QRect inside = QRect(QPoint(0, 0), rect.size()).adjusted(3, 3, -3, -3);
    int marked = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            marked += with.pixel(x, y) != without.pixel(x, y)
                      && contrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)) >= 3.0;
    return marked >= inside.width() / 2;
}

std::pair<QColor, QColor> FormStyle::paintedFace(const QStyleOptionButton &label, const QWidget *widget) const
{
    // The button's face drawn alone, as the style draws it for this button,
    // and read along the middle of the caption area.
    QStyleOptionButton bevel = label;
    bevel.rect = widget ? widget->rect() : label.rect;
    if (bevel.rect.isEmpty())
        return {label.palette.color(QPalette::Disabled, QPalette::Button),
                label.palette.color(QPalette::Disabled, QPalette::Button)};
    QImage face(bevel.rect.size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(label.palette.color(QPalette::Disabled, QPalette::Window));
    {
        QPainter painter(&face);
        painter.translate(-bevel.rect.topLeft());
        QProxyStyle::drawControl(CE_PushButtonBevel, &bevel, &painter, widget);
    }
    const QRect caption = label.rect.translated(-bevel.rect.topLeft()).intersected(face.rect());
    QColor light = face.pixelColor(caption.center()), dark = light;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        const QColor c = face.pixelColor(caption.center().x(), y);
        if (c.lightnessF() > light.lightnessF())
            light = c;
        if (c.lightnessF() < dark.lightnessF())
            dark = c;
    }
    return {light, dark};
}

void useFormStyle() { QApplication::setStyle(new FormStyle); }

} // namespace desktop
