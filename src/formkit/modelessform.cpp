// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelessform.h"

#include "desktopquirks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

namespace formkit {

ModelessForm::ModelessForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    m_focusBackLimit.setSingleShot(true);
    m_focusBackLimit.setInterval(focusBackWaitMs);
    connect(&m_focusBackLimit, &QTimer::timeout, this, &ModelessForm::showNow);
}

namespace {
// True while the program's keyboard focus is between two of its windows:
// Qt still takes a window of the program for the active one, but the
// compositor has not yet given the keyboard to any (a menu's popup has just
// closed, on Wayland) or still gives it to a popup.
bool focusInPassing()
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return QApplication::activeWindow() && (!focus || focus->type() == Qt::Popup);
}
} // namespace

void ModelessForm::showOnTop()
{
    // A menu's command arrives as the menu's popup closes, and Qt then gives
    // the focus back to the main window: on Wayland an activation request of
    // its own. mutter (43) grants the requests in the order they reach it,
    // and a main window activated after this window's request keeps the focus
    // ("focus prevented by other activity"). So the window is shown once the
    // keyboard is back, as a menu's command arrives on Windows once its menu
    // has closed. On X11 and offscreen the focus never passes through no
    // window: nothing waits there.
    // Not every compositor gives the keyboard back at once (KWin 5.27 on a
    // busy machine now and then not at all): the window is shown after a
    // moment all the same.
    // Check: e2e_realwindow_gnome and _kde under load, "help window active".
    if (focusInPassing()) {
        if (!m_showWhenFocusBack) {
            m_showWhenFocusBack = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
                if (!focusInPassing())
                    showNow();
            });
            m_focusBackLimit.start();
        }
        return;
    }
    showNow();
}

void ModelessForm::showNow()
{
    disconnect(m_showWhenFocusBack);
    m_showWhenFocusBack = {};
    m_focusBackLimit.stop();
    const bool showingAgain = isVisible() && !isActiveWindow() && quirks::activationNeedsShowingAgain();
    if (showingAgain)
        hide();
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void ModelessForm::closeEvent(QCloseEvent *event)
{
    // Refusing the close keeps the native window; hiding is all a close does.
    event->ignore();
    hide();
}

void ModelessForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    quirks::floatWhenMapped(this);
}

} // namespace formkit
