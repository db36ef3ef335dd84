// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelessform.h"

#include <QCloseEvent>

namespace formkit {

ModelessForm::ModelessForm(QWidget *parent) : QWidget(parent, Qt::Window) {}

void ModelessForm::closeEvent(QCloseEvent *event)
{
    // Refusing the close keeps the native window; hiding is all a close does.
    event->ignore();
    hide();
}

} // namespace formkit
