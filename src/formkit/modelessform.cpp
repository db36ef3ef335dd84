// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelessform.h"

#include <QCloseEvent>

namespace formkit {

namespace {
ModelessForm::ShowRoute g_showRoute = nullptr;
} // namespace

ModelessForm::ModelessForm(QWidget *parent) : QWidget(parent, Qt::Window) {}

void ModelessForm::setShowRoute(ShowRoute route) { g_showRoute = route; }

void ModelessForm::showOnTop()
{
    if (g_showRoute)
        g_showRoute(*this);
    else
        showNow();
}

void ModelessForm::showNow()
{
    // At its own size: show() takes the platform's default state for a
    // window, which in a browser is full screen.
    setVisible(true);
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

} // namespace formkit
