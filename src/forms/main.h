// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the players' fields, the start button, the status line
// and the menu. Its handlers hand every event to the one match of the
// process, which writes back only through the MatchView operations.
#pragma once

#include "chart/fastlineseries.h"
#include "engine/match.h"
#include "formkit/closeaction.h"
#include "formkit/formowner.h"
#include "os/timer.h"
#include "ui_main.h"

#include <QMainWindow>

#include <functional>

namespace desktop {
class Announcer;
}
namespace formkit {
class KeyRouter;
}

// The controls come from main.ui, each named once, as members of the
// generated Ui::TF_MAIN (Qt Designer's multiple-inheritance approach).
class TF_Main : public QMainWindow, public Ui::TF_MAIN, public formkit::CreationHandler, private klopfomat::MatchView {
    Q_OBJECT

public:
    // What the window asks of the world outside it, handed in by whoever
    // makes it: the program's start-up the real ones, the tests fakes.
    struct Collaborators {
        // Asks a yes-or-no question in a dialog of window; true for yes.
        std::function<bool(QWidget *window, const QString &question)> confirm;
        // Ends the program once its window is closed.
        std::function<void()> quit;
        // Limits the window's timers besides the platform; may be null.
        os::TimerLimit *timerLimit = nullptr;
    };

    explicit TF_Main(Collaborators collaborators, QWidget *parent = nullptr);
    ~TF_Main() override;

    // The components the form declares beside its controls; the window
    // owns them.
    os::Timer Timer1;               // the play clock
    os::Timer Timer2;               // the countdown
    chart::FastLineSeries *Series1; // held by Chart_Player1
    chart::FastLineSeries *Series2; // held by Chart_Player2

    // Event handlers. Each receives the object that raised the event and
    // ignores it.
    void FormKeyPress(QObject *Sender, char &Key);
    void Timer1Timer(QObject *Sender);
    void Beenden1Click(QObject *Sender);
    void NeuesSpiel1Click(QObject *Sender);
    void Info1Click(QObject *Sender);
    void FormClose(QObject *Sender, formkit::CloseAction &Action);
    void FormCreate(QObject *Sender) override;
    void B_GoClick(QObject *Sender);
    void Timer2Timer(QObject *Sender);
    void Hilfe2Click(QObject *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void bindEvents();

    // MatchView
    void setFieldText(klopfomat::NumberField field, const std::string &text) override;
    void setStatusText(const std::string &text, klopfomat::StatusMoment moment) override;
    void setStartEnabled(bool enabled) override;
    void setTimerRunning(klopfomat::MatchTimer timer, bool running) override;
    void appendToSeries(klopfomat::Player player, double value) override;
    void clearSeries(klopfomat::Player player) override;

    // What a screen reader says of the match: the status line's moments
    // and the start of play.
    void announceStatus(const QString &text, klopfomat::StatusMoment moment);

    Collaborators m_collaborators;
    formkit::KeyRouter *m_keys = nullptr;
    desktop::Announcer *m_announcer = nullptr;
};

// The one instance, set before its creation handler runs (see
// formkit::FormOwner::createForm).
extern TF_Main *F_Main;

// The one match of the process. It lives as long as the process: a new
// game resets its counters, never its key toggles.
extern klopfomat::Match TheMatch;
