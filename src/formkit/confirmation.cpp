// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confirmation.h"

#include "messagebuttons.h"
#include "placement.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace formkit {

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

// The confirmation as the desktop's message box draws it, a dialog of the
// window it asks for, but with the question on one line at every scale and
// the icon at the screen's resolution.
class QuestionBox : public QMessageBox {
public:
    QuestionBox(QWidget *window, const QString &message)
        : QMessageBox(QMessageBox::Question, QStringLiteral("Bestätigung"), message, QMessageBox::NoButton, window)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box breaks a text wider than half a narrow screen (at scale 2,
        // most screens); a label at least as wide as its text keeps one line.
        // Both before the box takes its size, which then stays.
        for (QLabel *label : findChildren<QLabel *>()) {
            if (label->text() == text())
                label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 1);
            else if (!label->pixmap().isNull())
                sharpenIcon(label);
        }
        QMessageBox::showEvent(event);
        if (!m_placement.isStarted())
            m_placement.start(this);
    }

    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override
    {
        m_placement.nativeEvent(eventType, message);
        return QMessageBox::nativeEvent(eventType, message, result);
    }

private:
    ScreenCentrePlacement m_placement;

    // The same icon at the same size, with as many pixels as the screen has.
    void sharpenIcon(QLabel *iconLabel)
    {
        const int logical = qRound(iconLabel->pixmap().deviceIndependentSize().width());
        const qreal ratio = devicePixelRatio();
        const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
        bool enough = false;
        for (const QSize &size : icon.availableSizes())
            enough = enough || size.width() >= logical * ratio;
        iconLabel->setPixmap(enough ? icon.pixmap(QSize(logical, logical), ratio)
                                    : drawnQuestionIcon(logical, ratio));
    }
};
} // namespace

bool confirm(QWidget *window, const QString &message)
{
    QuestionBox box(window, message);
    box.setObjectName(QStringLiteral("Confirmation"));
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Ja"));
    no->setObjectName(QStringLiteral("Nein"));
    centreButtonsInTheirOrder(box, {yes, no});
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace formkit
