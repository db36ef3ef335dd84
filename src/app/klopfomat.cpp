// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's main block: the application's settings, the three windows
// in their fixed order (the first is the main window), then the run loop
// until the main window's close is confirmed or the session ends.
#include "startup.h"

#include "formkit/formowner.h"
#include "forms/main.h"
#include "os/process.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include "browser/page.h"
#include "browser/readout.h"
#endif

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    auto app = os::openApplication(argc, argv);
    startup::configureApplication();
#ifdef Q_OS_WASM
    browser::addLayoutFaces();
    browser::endProgramWithRunLoop(*app);
    browser::placeWindowsAsAWindowManagerWould(*app);
    browser::tellThePageWhatAScreenReaderIsTold();
#endif
    // The session's end quits at once, without the close question, whatever
    // window is open.
    os::quitOnSessionEnd(*app, os::endProgram);

    formkit::FormOwner forms;
    try {
        startup::createWindows(forms, startup::programCollaborators());
    } catch (const std::exception &error) {
        // Without its windows the program cannot run: say why and stop.
        std::fprintf(stderr, "Klopfomat: the windows could not be created: %s\n", error.what());
        return 1;
    }
    // At its own size: show() takes the platform's default state for a
    // window, which in a browser is full screen.
    F_Main->setVisible(true);
    QApplication::exec();
    return 0;
}
