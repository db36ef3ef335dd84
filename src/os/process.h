// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The process and the operating system: opening the display without a
// crash when there is none, and ending at once, without asking, when the
// session ends or the process is told to terminate. Everything specific to
// an operating system lives in this folder.
#pragma once

#include <memory>

class QApplication;

namespace os {

// Constructs the application from the program's name alone: every other
// argument is ignored. If no display can be opened, prints one line saying
// so to standard error and ends the process with exit code 1.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv);

// From now on SIGTERM, SIGHUP and the session manager's end-of-session
// request call quit once, without any question to the user. quit must end
// the program whatever window is open (see endProgram).
void quitOnSessionEnd(QApplication &app, void (*quit)());

// Ends the program deliberately: every event loop returns, the nested ones
// of open dialogs and message boxes included, and then the run loop, with
// exit code 0. A close of the windows could be refused by a dialog that is
// open; at the session's end nothing may stand in the way.
void endProgram();

// Whether the session is ending (or the process was told to terminate):
// from then on nothing may ask the user, as the session manager allows no
// interaction. Windows closes the windows itself once the session ends,
// and the close question must then not stand in its way.
bool sessionEnding();

} // namespace os
