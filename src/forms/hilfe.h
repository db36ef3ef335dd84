// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window: questions and answers about the game, shown beside the
// main window. Closing it only hides it.
#pragma once

#include "formkit/modelessform.h"
#include "ui_hilfe.h"

// The controls come from hilfe.ui, each named once (see TF_Main).
class TF_Hilfe : public formkit::ModelessForm, public Ui::TF_HILFE {
    Q_OBJECT

public:
    explicit TF_Hilfe(QWidget *parent = nullptr);
    ~TF_Hilfe() override;
};

extern TF_Hilfe *F_Hilfe;
