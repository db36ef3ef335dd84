// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionbox.h"

#include "placement.h"
#include "platform.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>

namespace desktop {

namespace {

// The question mark drawn at any resolution: a blue disc with a white mark,
// for screens whose scale asks for more pixels than the style's picture has.
QPixmap drawnQuestionIcon(int logicalSize, qreal ratio)
{
    const int side = qRound(logicalSize * ratio);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(0, 0, side, side).adjusted(side * 0.06, side * 0.06, -side * 0.06, -side * 0.06);
    QRadialGradient fill(disc.center() - QPointF(side * 0.15, side * 0.15), side * 0.6);
    fill.setColorAt(0, QColor(96, 156, 240));
    fill.setColorAt(1, QColor(22, 84, 184));
    painter.setPen(QPen(QColor(16, 60, 140), side / 32.0));
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qRound(side * 0.62));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The same icon at the same size, with as many pixels as the screen has.
void sharpenIcon(QMessageBox *box, QLabel *iconLabel)
{
    const int logical = qRound(iconLabel->pixmap().deviceIndependentSize().width());
    const qreal ratio = box->devicePixelRatio();
    const QIcon icon = box->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, box);
    bool enough = false;
    for (const QSize &size : icon.availableSizes())
        enough = enough || size.width() >= logical * ratio;
    iconLabel->setPixmap(enough ? icon.pixmap(QSize(logical, logical), ratio) : drawnQuestionIcon(logical, ratio));
}

} // namespace

void prepareQuestionBox(QMessageBox *box)
{
    // A label at least as wide as its text keeps one line.
    const QList<QLabel *> labels =
        platform::switchedOff("question-box") ? QList<QLabel *>() : box->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text() == box->text())
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 1);
        else if (!label->pixmap().isNull())
            sharpenIcon(box, label);
    }
    if (!box->findChild<QObject *>(QStringLiteral("screenCentrePlacement"), Qt::FindDirectChildrenOnly))
        (new ScreenCentrePlacement(box))->start(box);
}

} // namespace desktop
