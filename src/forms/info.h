// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The about box: name, version, how the game came about, and "OK".
#pragma once

#include "formkit/modalform.h"
#include "ui_info.h"

// The controls come from info.ui, each named once (see TF_Main).
class TF_Info : public formkit::ModalForm, public Ui::TF_INFO {
    Q_OBJECT

public:
    explicit TF_Info(QWidget *parent = nullptr);
    ~TF_Info() override;

    void B_OKClick(QObject *Sender);
};

extern TF_Info *F_Info;
