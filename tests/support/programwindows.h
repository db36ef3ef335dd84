// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's three windows, created as the main block creates them, for
// the tests and the benchmark that need a fresh main window and a fresh match.
#pragma once

#include "app/startup.h"
#include "chart/ratechart.h"
#include "formkit/closeaction.h"
#include "formkit/confirmation.h"
#include "formkit/formowner.h"
#include "formkit/statusbar.h"
#include "forms/hilfe.h"
#include "forms/info.h"
#include "forms/main.h"
#include "os/timer.h"
#include "support/matchdriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string_view>

// The events of the main window, delivered to its handlers as the window
// delivers them, for driveTo().
struct WindowEvents {
    void newGame() { F_Main->NeuesSpiel1Click(F_Main->NeuesSpiel1); }
    void startButton() { F_Main->B_GoClick(F_Main->B_Go); }
    void countdownTick() { F_Main->Timer2Timer(&F_Main->Timer2); }
    void playTick() { F_Main->Timer1Timer(&F_Main->Timer1); }
    void type(std::string_view keys)
    {
        for (char key : keys)
            F_Main->FormKeyPress(F_Main, key);
    }
};

struct ProgramWindows {
    // What the main window is handed, declared before the windows so that
    // they outlive them. A quit is counted, not done: a real one would also
    // end every later modal loop of the test process.
    int quitRequests = 0;
    // What the close question answers: the real dialog unless a test
    // stands in for it.
    std::function<bool(QWidget *window, const QString &question)> confirmation = formkit::confirm;
    // No limit but the platform's unless a test sets one.
    os::TimerLimit timers;
    formkit::FormOwner forms;

    // Driven tests deliver the ticks themselves; the real timers then run
    // with an interval no test outlasts.
    explicit ProgramWindows(int timerInterval = 3600 * 1000)
    {
        startup::configureApplication();
        TheMatch = klopfomat::Match{};
        startup::createWindows(
            forms, {[this](QWidget *window, const QString &question) { return confirmation(window, question); },
                    [this] { ++quitRequests; }, &timers});
        F_Main->Timer1.setInterval(timerInterval);
        F_Main->Timer2.setInterval(timerInterval);
    }

    // Shows the main window and waits until it is active, as at start-up.
    bool showMain()
    {
        F_Main->show();
        F_Main->activateWindow();
        return QTest::qWaitForWindowActive(F_Main);
    }

    // Takes the match to phase through the window's handlers.
    static void driveTo(klopfomat::MatchPhase phase, klopfomat::Course course = {})
    {
        WindowEvents events;
        klopfomat::driveTo(events, phase, course);
    }

    static QString status() { return F_Main->StatusBar1->panelText(); }
};

// Runs action on the next modal window of the running test once it is shown and has the
// keyboard (a busy machine activates it well after showing it); call before
// the call that opens it. Waits five seconds at most for either, then acts
// on what there is, so that the action's checks say what went wrong. A
// check that fails inside action returns from it with the modal still open:
// every modal window is then closed, so that the test fails at once instead
// of waiting in the modal's loop.
inline void whenModalShows(std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    // The action holds references into the test that called this: it must
    // never run in another test, or another row of the same one.
    const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    QObject::connect(poll, &QTimer::timeout, [poll, action, started, test] {
        if (test != QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag()) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        const bool shown = modal && modal->isVisible();
        const bool hasKeyboard = shown && modal->isActiveWindow() && QApplication::focusWidget()
                                 && QApplication::focusWidget()->window() == modal;
        const bool late = started->elapsed() > 5000;
        if (!hasKeyboard && !late)
            return;
        poll->stop();
        poll->deleteLater();
        if (!shown)
            return;
        action(modal);
        if (QTest::currentTestFailed()) {
            while (QWidget *open = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(open))
                    dialog->done(QDialog::Rejected);
                else
                    open->hide();
                QCoreApplication::processEvents();
            }
        }
    });
    poll->start(10);
}
