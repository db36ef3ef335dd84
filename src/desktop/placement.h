// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window centred on the screen, title bar included, once, when it is first
// shown. A window that a person or the window manager has moved once it is
// on the screen is never moved again: it stays where it was put.
//
// Only X11 lets a program place its windows. There the frame is known only
// once the window manager has framed the window (read from the window
// manager's own record, see windowframe.h), and the size only once its
// layout has settled: until then the window is centred by what is known, and
// centred again as more becomes known, as long as it stands where the program
// put it. Wayland compositors place windows themselves (a dialog over the
// window it belongs to).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QByteArray;
class QWidget;

namespace desktop {

class ScreenCentrePlacement : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ScreenCentrePlacement(QObject *parent = nullptr);
    ~ScreenCentrePlacement() override;

    // Places window; call when it is first shown.
    void start(QWidget *window);
    // The application's native events, while the window is being placed:
    // on X11 the frame comes as a property of the window.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Whether a program may place its own windows on this platform.
    static bool platformLetsProgramsPlace();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Centres the window by its size and the frame known now, unless
    // someone else has moved it.
    void place();

    QPointer<QWidget> m_window;
    QList<QPoint> m_ownPlaces; // where the client area was put
    bool m_done = false;
    bool m_placing = false;
};

} // namespace desktop
