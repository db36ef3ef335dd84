// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program starts, in one place: the application's settings and its
// three windows. The main block, the tests and the benchmark all start the
// program through it, so they run what a player runs.
#pragma once

#include "forms/main.h"

namespace formkit {
class FormOwner;
}

namespace startup {

// Title "Klopfomat", the launcher id, the icon of every window, the faces
// that stand in for the designed one, and no end but a confirmed close.
void configureApplication();

// What the main window is handed in the program: the confirmation dialog,
// the end of the event loop, no timer limit but the platform's.
TF_Main::Collaborators programCollaborators();

// F_Main, F_Info and F_Hilfe, in this order: the first is the main window,
// made with the collaborators given. None is shown.
void createWindows(formkit::FormOwner &forms, TF_Main::Collaborators mainCollaborators);

} // namespace startup
