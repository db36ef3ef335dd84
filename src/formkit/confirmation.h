// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The standard confirmation dialog: caption "Bestätigung", question icon,
// "&Ja" (default) and "&Nein" (Escape), a dialog of the window it asks for,
// centred on the screen where the platform lets a program place windows, and
// modal for the whole application. The letters J and N answer it without Alt.
#pragma once

class QString;
class QWidget;

namespace formkit {

// True only when the user answered "&Ja"; "&Nein", Escape and the dialog's
// own close box all answer no.
bool confirm(QWidget *window, const QString &message);

} // namespace formkit
