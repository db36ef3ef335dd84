// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "mainicon.h"

#include "desktop/adaptation.h"
#include "formkit/confirmation.h"
#include "formkit/formowner.h"
#include "formkit/formsettings.h"
#include "forms/hilfe.h"
#include "forms/info.h"
#include "forms/main.h"
#include "os/process.h"

#include <QApplication>

namespace startup {

void configureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Klopfomat"));
    // Lets Wayland desktops match the windows to the installed launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(KLOPFOMAT_APP_ID));
    QApplication::setWindowIcon(mainIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    formkit::substituteDesignFonts();
    desktop::adaptToDesktop();
}

TF_Main::Collaborators programCollaborators()
{
    // At the session's end the question is not asked: the window closes.
    return {[](QWidget *window, const QString &question) {
                return os::sessionEnding() || formkit::confirm(window, question);
            },
            [] { QCoreApplication::quit(); }, nullptr};
}

void createWindows(formkit::FormOwner &forms, TF_Main::Collaborators mainCollaborators)
{
    forms.createForm(F_Main, std::move(mainCollaborators));
    // The info window is a dialog of the main window; the help window stands
    // on its own.
    forms.createForm(F_Info, F_Main);
    forms.createForm(F_Hilfe);
}

} // namespace startup
