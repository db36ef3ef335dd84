// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hilfe.h"

#include "formkit/formsettings.h"

TF_Hilfe *F_Hilfe = nullptr;

TF_Hilfe::TF_Hilfe(QWidget *parent) : formkit::ModelessForm(parent)
{
    setupUi(this);
    formkit::applyFormSettings(this);
}

TF_Hilfe::~TF_Hilfe() = default;
