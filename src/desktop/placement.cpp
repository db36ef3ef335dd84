// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "platform.h"
#include "windowframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// Each decision with what it was made on: QT_LOGGING_RULES=klopfomat.placement.debug=true
Q_LOGGING_CATEGORY(lcPlacement, "klopfomat.placement", QtWarningMsg)

namespace desktop {

bool ScreenCentrePlacement::platformLetsProgramsPlace() { return !platform::onWayland(); }

ScreenCentrePlacement::ScreenCentrePlacement(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("screenCentrePlacement"));
}

ScreenCentrePlacement::~ScreenCentrePlacement()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void ScreenCentrePlacement::start(QWidget *window)
{
    m_window = window;
    if (!platformLetsProgramsPlace())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    place();
    // The frame comes with the native window's exposure or with a
    // configure event of the window manager.
    if (QWindow *native = window->windowHandle())
        native->installEventFilter(this);
    window->installEventFilter(this);
}

bool ScreenCentrePlacement::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_done || m_placing || !m_window)
        return false;
    if (QWindow *native = m_window->windowHandle(); native && isFrameExtentsChange(native, eventType, message)) {
        qCDebug(lcPlacement) << "frame extents changed";
        place();
    }
    return false;
}

bool ScreenCentrePlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (m_done || m_placing || !m_window)
        return false;
    // The widget's geometry follows its native window's: a move or a resize
    // is read off the widget, once it has taken it.
    const bool onWidget = watched == m_window.data();
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::WindowActivate:
        qCDebug(lcPlacement) << event->type();
        place();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (onWidget) {
            qCDebug(lcPlacement) << event->type();
            place();
        }
        break;
    case QEvent::Hide:
        if (onWidget)
            m_done = true;
        break;
    default: break;
    }
    return false;
}

void ScreenCentrePlacement::place()
{
    // Nobody moves a window before it is on the screen: the places reported
    // while the window manager frames it are no move (Qt 6.8 under openbox
    // now and then reports (0, 0), the client's place in a frame not yet
    // placed).
    QWindow *native = m_window->windowHandle();
    const bool onScreen = native && native->isExposed();
    if (onScreen && !m_ownPlaces.isEmpty() && !m_ownPlaces.contains(m_window->geometry().topLeft())) {
        qCDebug(lcPlacement) << "moved by someone else to" << m_window->geometry() << "; placed at" << m_ownPlaces;
        m_done = true; // it stays there
        return;
    }
    // The frame as the window system has it now; none before the window
    // manager framed it.
    const QMargins frame = native ? frameExtents(native) : QMargins();
    const QSize outer = m_window->size().grownBy(frame);
    const QWidget *parent = m_window->parentWidget();
    const QRect area = (parent ? parent->window()->screen() : m_window->screen())->geometry();
    const QPoint clientPlace(area.left() + (area.width() - outer.width()) / 2 + frame.left(),
                             area.top() + (area.height() - outer.height()) / 2 + frame.top());
    qCDebug(lcPlacement) << "frame" << frame << "size" << m_window->size() << "at" << m_window->geometry().topLeft()
                         << "centred at" << clientPlace;
    if (clientPlace == m_window->geometry().topLeft() && !m_ownPlaces.isEmpty())
        return;
    // The window system answers each request in its own time, and the
    // position asked for earlier may come after a later request: each
    // position asked for stays known as the program's own.
    m_ownPlaces.append(clientPlace);
    m_placing = true; // the request's own events come while it is made
    m_window->setGeometry(QRect(clientPlace, m_window->size()));
    m_placing = false;
}

} // namespace desktop
