// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "closeaction.h"

#include <QCoreApplication>

namespace formkit {

namespace {
void (*g_quitHandler)() = nullptr;
}

void quitApplication()
{
    if (g_quitHandler)
        g_quitHandler();
    else
        QCoreApplication::quit();
}

void setQuitHandlerForTesting(void (*handler)()) { g_quitHandler = handler; }

} // namespace formkit
