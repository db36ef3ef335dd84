// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framewatch.h"

#include "platform.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace desktop {

namespace {

// Watches one window's native window: a Wayland compositor may hand the title
// bar to the program or take it back at any time (sway's "border" command
// does); the window then gets new buffers with room for Qt's own frame. And
// the scale of the output it is on may change.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("frameWatch"));
        followScreen(window->windowHandle()->screen());
        connect(window->windowHandle(), &QWindow::screenChanged, this, &FrameWatch::followScreen);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        const QMargins frame = m_window->windowHandle()->frameMargins();
        if (m_known && frame != m_frame) {
            keepFixedSize();
            repaintWhole();
        }
        m_frame = frame;
        m_known = true;
        return false;
    }

private:
    // Qt 6.8's Wayland plugin, given the title bar by sway 1.10 ("border
    // csd"), fits its new frame into the size of the configure event that
    // came with it, which was meant for the window without the frame: a
    // fixed-size window loses the frame's height from its client area and
    // its bottom row of controls. Qt 6.4 grows the window instead. Asking
    // for the fixed size again makes Qt send the framed size, which the
    // compositor then takes. Check: e2e_realwindow_wayland, the client area
    // with the program's frame, from the pixels.
    void keepFixedSize()
    {
        if (!platform::qtAtLeast(6, 8) || platform::qtAtLeast(6, 9) || platform::switchedOff("fixed-size"))
            return;
        const QSize fixed = m_window->minimumSize();
        if (fixed == m_window->maximumSize() && m_window->size() != fixed)
            m_window->resize(fixed);
    }

    // Qt (6.4, 6.8) repaints only the controls it knows to be out of date,
    // and takes the old pixels of the controls that paint every pixel of
    // their own (the charts, the status panel) to be still in place: they
    // stayed blank until something changed them. Each control is updated by
    // itself. Check: e2e_realwindow_wayland, the same.
    void repaintWhole()
    {
        if (platform::qtAtLeast(6, 9) || platform::switchedOff("repaint-whole"))
            return;
        m_window->update();
        for (QWidget *control : m_window->findChildren<QWidget *>())
            control->update();
    }

    void followScreen(QScreen *screen)
    {
        disconnect(m_scaleChange);
        m_screenRatio = screen ? screen->devicePixelRatio() : 0;
        m_windowRatio = m_window->windowHandle()->devicePixelRatio();
        if (screen)
            m_scaleChange =
                connect(screen, &QScreen::geometryChanged, this, &FrameWatch::takeNewScale, Qt::QueuedConnection);
    }

    // Qt 6.4's Wayland plugin takes a window's scale only when its surface
    // enters an output: when the scale of the output it is on changes (the
    // display's scale set anew, a laptop docked), the window goes on
    // painting at the old one, which the compositor then stretches or
    // shrinks (from 2 to 1 the charts' one-pixel lines vanish), while the
    // screen already has the new ratio. A window whose native window is made
    // anew gets a new surface, which enters the output at its new scale; the
    // keyboard focus is put back where it was (keys typed in the few
    // milliseconds between are lost). Not while a modal box is open: hiding
    // it would end it. Guard: Wayland, and the window's ratio left where it
    // was while the screen's moved, which is how the running plugin shows
    // the fault (sway 1.7 with Qt 6.4). Report: none found.
    // Check: e2e_scale_change_wayland, "the charts after the change".
    void takeNewScale()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || !handle->screen())
            return;
        // Only a window whose ratio stayed where it was while the screen's
        // moved: at a fractional scale Qt 6.8 gives the window its own ratio
        // (1.5), which differs from the screen's whole one (2) by design.
        const qreal screenRatio = handle->screen()->devicePixelRatio();
        const bool leftBehind = !qFuzzyCompare(screenRatio, m_screenRatio)
                                && qFuzzyCompare(handle->devicePixelRatio(), m_windowRatio)
                                && !qFuzzyCompare(screenRatio, handle->devicePixelRatio());
        m_screenRatio = screenRatio;
        m_windowRatio = handle->devicePixelRatio();
        if (!leftBehind || !m_window->isVisible() || QApplication::activeModalWidget()
            || platform::switchedOff("new-scale"))
            return;
        QWidget *focus = QApplication::focusWidget();
        const QPointer<QWidget> focusHere = focus && focus->window() == m_window ? focus : nullptr;
        m_window->hide();
        handle->destroy();
        m_window->show();
        if (focusHere) {
            m_window->activateWindow();
            focusHere->setFocus(Qt::OtherFocusReason);
        }
        m_windowRatio = handle->devicePixelRatio();
    }

    QWidget *m_window;
    QMargins m_frame;
    bool m_known = false;
    QMetaObject::Connection m_scaleChange;
    qreal m_screenRatio = 0; // as last seen
    qreal m_windowRatio = 0;
};

} // namespace

void watchFrameChanges(QWidget *window)
{
    // On X11 the window manager draws the frame around the client area: a
    // new frame changes neither the program's pixels nor its size.
    if (!platform::onWayland()
        || window->findChild<QObject *>(QStringLiteral("frameWatch"), Qt::FindDirectChildrenOnly))
        return;
    if (window->windowHandle())
        window->windowHandle()->installEventFilter(new FrameWatch(window));
}

} // namespace desktop
