// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framerepaint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QHash>
#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace formkit {

namespace {

// Sees every window's expose, the event a new frame comes with, and keeps
// the frame each window was last exposed with.
class FrameWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        const QMargins frame = window->frameMargins();
        const auto known = m_frames.find(window);
        if (known == m_frames.end()) {
            m_frames.insert(window, frame);
            connect(window, &QObject::destroyed, this, [this, window] { m_frames.remove(window); });
        } else if (*known != frame) {
            *known = frame;
            for (QWidget *form : QApplication::topLevelWidgets())
                if (form->windowHandle() == window) {
                    keepFixedSize(form);
                    repaintWhole(form);
                }
        }
        return false;
    }

private:
    // Qt 6.8's Wayland plugin, given the title bar by sway 1.10 ("border
    // csd"), fits its new frame into the size of the configure event that
    // came with it, which was meant for the window without the frame: a
    // fixed-size window loses the frame's height from its client area and
    // its bottom row of controls. Qt 6.4 grows the window instead. Asking
    // for the fixed size again makes Qt send the framed size, which the
    // compositor then takes (e2e_realwindow_wayland checks the client area
    // after the change from the pixels).
    static void keepFixedSize(QWidget *form)
    {
        // On X11 the window manager adds its frame around the client area
        // and never takes the frame's room from it.
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            return;
        const QSize fixed = form->minimumSize();
        if (fixed == form->maximumSize() && form->size() != fixed)
            form->resize(fixed);
    }

    // Each control by itself: an update of the window alone leaves out the
    // controls that paint every pixel of their own (the charts, the status
    // panel), as Qt takes their old pixels to be still in place.
    static void repaintWhole(QWidget *form)
    {
        form->update();
        for (QWidget *control : form->findChildren<QWidget *>())
            control->update();
    }

    QHash<QWindow *, QMargins> m_frames;
};

} // namespace

void repaintWindowsWhenTheirFrameChanges()
{
    qApp->installEventFilter(new FrameWatch(qApp));
}

} // namespace formkit
