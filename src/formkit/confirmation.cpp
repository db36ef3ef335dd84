// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confirmation.h"

#include "messagebuttons.h"

#include <QMessageBox>
#include <QPushButton>

namespace formkit {

// The box is a local, so it lives only for the call; exec() blocks until the user answers.
bool confirm(QWidget *window, const QString &message)
{
    // NoButton leaves the box with just the two buttons added below; passing window as parent
    // makes it that window's dialog.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), message, QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("Confirmation"));
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Ja"));
    no->setObjectName(QStringLiteral("Nein"));
    centreButtonsInTheirOrder(box, {yes, no});
    box.setDefaultButton(yes);
    // Escape clicks "Nein", so clickedButton() is no, and the answer is false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace formkit
