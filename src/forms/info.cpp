// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info.h"

#include "formkit/errorreport.h"
#include "formkit/formsettings.h"

TF_Info *F_Info = nullptr;

TF_Info::TF_Info(QWidget *parent) : formkit::ModalForm(parent)
{
    setupUi(this);
    formkit::applyFormSettings(this);
    connect(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(B_OK); });
}

TF_Info::~TF_Info() = default;

void TF_Info::B_OKClick(QObject *)
{
    // Shown modally, closing ends the modal display with the cancel result
    // and hides the window; it is not destroyed.
    formkit::guarded([&] { close(); });
}
