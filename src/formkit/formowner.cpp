// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formowner.h"

namespace formkit {

namespace {
QWidget *theMainForm = nullptr;
} // namespace

QWidget *mainForm() { return theMainForm; }

void FormOwner::setMainForm(QWidget *form) { theMainForm = form; }

} // namespace formkit
