// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelessform.h"

#include "desktopquirks.h"

#include <QCloseEvent>

namespace formkit {

ModelessForm::ModelessForm(QWidget *parent) : QWidget(parent, Qt::Window) {}

void ModelessForm::showOnTop()
{
    const bool showingAgain = isVisible() && !isActiveWindow() && quirks::activationNeedsShowingAgain();
    if (showingAgain)
        hide();
    show();
    if (showingAgain)
        quirks::activateWhenShown(this);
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
