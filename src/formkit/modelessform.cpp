// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelessform.h"

#include "desktopquirks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

namespace formkit {

ModelessForm::ModelessForm(QWidget *parent) : QWidget(parent, Qt::Window) {}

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
    // Check: e2e_realwindow_gnome under load, "help window active".
    if (focusInPassing()) {
        if (!m_showWhenFocusBack)
            m_showWhenFocusBack = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
                if (focusInPassing())
                    return;
                disconnect(m_showWhenFocusBack);
                m_showWhenFocusBack = {};
                showOnTop();
            });
        return;
    }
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
