// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errorreport.h"

#include "formowner.h"
#include "messagebuttons.h"

#include <QApplication>
#include <QMessageBox>

namespace formkit {

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

void reportError(const QString &message)
{
    // A dialog of the main window, as the close question is.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), withFullStop(message), QMessageBox::Ok,
                    mainForm());
    box.setObjectName(QStringLiteral("ErrorReport"));
    centreButtonsInTheirOrder(box, box.buttons());
    box.exec();
}

} // namespace formkit
