// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confirmation.h"

#include "messagebuttons.h"

#include <QApplication>
#include <QBasicTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimerEvent>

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

// The confirmation as the desktop's message box draws it, but with the
// question on one line at every scale, the icon at the screen's resolution
// and the box centred on the screen, title bar included.
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box breaks a text wider than half a narrow screen (at scale 2,
        // most screens); a label at least as wide as its text keeps one line.
        if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 1);
        QMessageBox::showEvent(event);
        if (auto *iconLabel = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
            sharpenIcon(iconLabel);
        centreOnScreen();
        m_recentres = 3;
        m_framingLooks = 0;
        m_framing.start(50, this);
    }

    // Once framed, the real frame is known: a box that the estimate, or a
    // window manager placing it on its own, left off the centre is moved.
    // The frame's extents come with a move, a resize or the activation, or,
    // on a busy machine, after all of these: until then the box looks again
    // every 50 ms, for a few seconds.
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize
            || event->type() == QEvent::WindowActivate)
            recentreOnceFramed();
        return handled;
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_framing.timerId()) {
            QMessageBox::timerEvent(event);
            return;
        }
        recentreOnceFramed();
        if (++m_framingLooks >= 100 || m_recentres <= 0)
            m_framing.stop();
    }

    void hideEvent(QHideEvent *event) override
    {
        m_framing.stop();
        QMessageBox::hideEvent(event);
    }

private:
    // At most a few moves: a window manager that keeps its own place for the
    // box, or a player who drags it, is not fought.
    int m_recentres = 0;
    QBasicTimer m_framing;
    int m_framingLooks = 0;
    QSize m_placedSize;

    void recentreOnceFramed()
    {
        if (m_recentres <= 0)
            return;
        if (frameGeometry() == geometry()) {
            // Not framed yet: placed by the estimate again if the box has
            // grown since (a theme's fonts may come after the first layout).
            if (size() != m_placedSize)
                centreOnScreen();
            return;
        }
        const QRect area = screen()->geometry();
        const QPoint off = frameGeometry().center() - area.center();
        if (off.manhattanLength() > 1) {
            --m_recentres;
            move(frameGeometry().topLeft() - off);
        }
    }

    void sharpenIcon(QLabel *iconLabel)
    {
        const QPixmap shown = iconLabel->pixmap();
        if (shown.isNull())
            return;
        const int logical = qRound(shown.deviceIndependentSize().width());
        const qreal ratio = devicePixelRatio();
        const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
        bool enough = false;
        for (const QSize &size : icon.availableSizes())
            enough = enough || size.width() >= logical * ratio;
        iconLabel->setPixmap(enough ? icon.pixmap(QSize(logical, logical), ratio)
                                    : drawnQuestionIcon(logical, ratio));
    }

    void centreOnScreen()
    {
        // The frame is not known before the window manager has framed the
        // box; the main window's frame is the same, so it stands in.
        QMargins frame;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window == this || !window->isVisible() || window->windowType() != Qt::Window)
                continue;
            const QRect outer = window->frameGeometry();
            const QRect inner = window->geometry();
            if (inner.top() - outer.top() > frame.top())
                frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
        QScreen *onScreen = QApplication::activeWindow() ? QApplication::activeWindow()->screen() : screen();
        const QRect area = onScreen->geometry();
        const QSize outerSize = size().grownBy(frame);
        // The client area's place, which stays where it is put when the
        // window manager adds the frame around it.
        m_placedSize = size(); // before the move, whose events look at it
        setGeometry(QRect(QPoint(area.left() + (area.width() - outerSize.width()) / 2 + frame.left(),
                                 area.top() + (area.height() - outerSize.height()) / 2 + frame.top()),
                          size()));
    }
};
} // namespace

bool confirm(const QString &message)
{
    QuestionBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), message);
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
