// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page.h"

#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFontDatabase>
#include <QWidget>

#include <emscripten.h>

namespace browser {

void addLayoutFaces()
{
    QDirIterator faces(QStringLiteral(":/faces"), QDirIterator::Subdirectories);
    while (faces.hasNext())
        if (faces.nextFileInfo().isFile())
            QFontDatabase::addApplicationFont(faces.filePath());
}

namespace {

// QCoreApplication::quit() sends the application a Quit event: the one place
// where every end of the run loop passes.
struct EndOnQuit : QObject {
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            for (QWidget *window : QApplication::topLevelWidgets())
                window->hide();
            // Ends the runtime and calls the page's onExit with code 0.
            emscripten_force_exit(0);
        }
        return false;
    }
};

} // namespace

void endProgramWithRunLoop(QCoreApplication &app) { app.installEventFilter(new EndOnQuit(&app)); }

} // namespace browser
