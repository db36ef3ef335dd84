// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader and an input method are told of the windows' fields
// and labels beyond what Qt tells them: each part says for which Qt and
// why, and its check.
#pragma once

#include <QObject>

namespace desktop {

// Installs the fields' and the labels' accessible interfaces and the
// selection filter; call once, after the application is made.
void tellScreenReadersOfFields();

// Watches every field of the application: install on the application.
class FieldWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace desktop
