// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main.h"

#include "chart/ratechart.h"
#include "desktop/announcer.h"
#include "formkit/errorreport.h"
#include "formkit/formsettings.h"
#include "formkit/keyrouter.h"
#include "formkit/statusbar.h"
#include "hilfe.h"
#include "info.h"

#include <QCloseEvent>

using klopfomat::MatchTimer;
using klopfomat::NumberField;
using klopfomat::Player;
using formkit::guarded;

TF_Main *F_Main = nullptr;
klopfomat::Match TheMatch;

TF_Main::TF_Main(Collaborators collaborators, QWidget *parent)
    : QMainWindow(parent), Timer1(collaborators.timerLimit), Timer2(collaborators.timerLimit),
      m_collaborators(std::move(collaborators))
{
    setupUi(this);
    formkit::applyFormSettings(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Series1 = &Chart_Player1->series();
    Series2 = &Chart_Player2->series();
    m_announcer = new desktop::Announcer(this);
    bindEvents();
}

TF_Main::~TF_Main() = default;

// What the form's events call. Kept together so that a reader sees every
// binding in one place, as the layout data lists the controls.
void TF_Main::bindEvents()
{
    connect(&Timer1, &os::Timer::OnTimer, this, [this] { Timer1Timer(&Timer1); });
    connect(&Timer2, &os::Timer::OnTimer, this, [this] { Timer2Timer(&Timer2); });
    connect(B_Go, &QPushButton::clicked, this, [this] { B_GoClick(B_Go); });
    connect(NeuesSpiel1, &QAction::triggered, this, [this] { NeuesSpiel1Click(NeuesSpiel1); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(Beenden1); });
    connect(Hilfe2, &QAction::triggered, this, [this] { Hilfe2Click(Hilfe2); });
    connect(Info1, &QAction::triggered, this, [this] { Info1Click(Info1); });

    // The window and its tab stops (the six fields and the start button)
    // hand their typed characters to FormKeyPress.
    m_keys = new formkit::KeyRouter(this, B_Go, [this](QObject *sender, char &key) { FormKeyPress(sender, key); });
}

void TF_Main::FormKeyPress(QObject *, char &Key)
{
    guarded([&] { TheMatch.keyPress(*this, Key); });
}

void TF_Main::Timer1Timer(QObject *)
{
    guarded([&] { TheMatch.playTick(*this); });
}

void TF_Main::Beenden1Click(QObject *)
{
    guarded([&] { close(); });
}

void TF_Main::NeuesSpiel1Click(QObject *)
{
    guarded([&] { TheMatch.newGame(*this); });
}

void TF_Main::Info1Click(QObject *)
{
    guarded([&] { F_Info->exec(); });
}

void TF_Main::FormClose(QObject *, formkit::CloseAction &Action)
{
    // Runs inside the close operation, which reports an error raised here.
    Action = m_collaborators.confirm(this, QStringLiteral("Ist deine Tastatur wirklich schon zur Sau?"))
                 ? formkit::CloseAction::caFree
                 : formkit::CloseAction::caNone;
}

void TF_Main::FormCreate(QObject *)
{
    guarded([&] { TheMatch.formCreate(*this); });
}

void TF_Main::B_GoClick(QObject *)
{
    guarded([&] { TheMatch.startButton(*this); });
}

void TF_Main::Timer2Timer(QObject *)
{
    guarded([&] { TheMatch.countdownTick(*this); });
}

void TF_Main::Hilfe2Click(QObject *)
{
    guarded([&] { F_Hilfe->showOnTop(); });
}

// The close operation: every way of closing the main window (menu, close
// box, system menu, Alt+F4, taskbar) arrives here. The handler may refuse;
// an error raised in it is reported and refuses too; otherwise, this being
// the main window, the application ends.
void TF_Main::closeEvent(QCloseEvent *event)
{
    formkit::CloseAction action = formkit::CloseAction::caHide;
    const bool handled = guarded([&] { FormClose(this, action); });
    if (!handled || action == formkit::CloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    m_collaborators.quit();
}

void TF_Main::setFieldText(NumberField field, const std::string &text)
{
    QLineEdit *edit = nullptr;
    switch (field) {
    case NumberField::ScorePlayer1: edit = E_ScorePlayer1; break;
    case NumberField::ScorePlayer2: edit = E_ScorePlayer2; break;
    case NumberField::BestResultPlayer1: edit = E_BestResultPlayer1; break;
    case NumberField::BestResultPlayer2: edit = E_BestResultPlayer2; break;
    case NumberField::TotalPlayer1: edit = E_TotalPlayer1; break;
    case NumberField::TotalPlayer2: edit = E_TotalPlayer2; break;
    }
    // Every keystroke rewrites both totals; a field whose text stays the
    // same is left alone, which looks the same and costs nothing.
    const QString shown = QString::fromUtf8(text);
    if (edit->text() != shown)
        edit->setText(shown);
}

void TF_Main::setStatusText(const std::string &text, klopfomat::StatusMoment moment)
{
    const QString shown = QString::fromUtf8(text);
    StatusBar1->setPanelText(shown);
    announceStatus(shown, moment);
}

void TF_Main::announceStatus(const QString &text, klopfomat::StatusMoment moment)
{
    // Where the players' keys arrive: a text said once they are quiet waits
    // on these.
    const auto typedInto = [this] {
        QList<QWidget *> widgets = m_keys->controls();
        widgets.prepend(this);
        return widgets;
    };
    switch (moment) {
    case klopfomat::StatusMoment::Idle:
        // How to begin, once the window has been read: a screen reader reads
        // a window's focused control, not its status line.
        m_announcer->announceWhenQuiet(text, typedInto());
        return;
    case klopfomat::StatusMoment::PlaySecond: // the next keystroke would cut it off
        return;
    case klopfomat::StatusMoment::Ready:
        // With how to start: the focus is on a field, not on the button.
        m_announcer->announce(text + u' ' + B_Go->accessibleDescription());
        return;
    case klopfomat::StatusMoment::Countdown: m_announcer->announce(text); return;
    case klopfomat::StatusMoment::Verdict:
        // It comes while the players still hammer: said once their keys
        // are quiet.
        m_announcer->announceWhenQuiet(text, typedInto());
        return;
    }
}

void TF_Main::setStartEnabled(bool enabled)
{
    // A button that disables itself while focused hands the focus to the
    // window, so that the players' keystrokes keep arriving.
    if (!enabled && B_Go->hasFocus())
        m_keys->parkFocusOnWindow();
    B_Go->setEnabled(enabled);
}

void TF_Main::setTimerRunning(MatchTimer timer, bool running)
{
    os::Timer &which = timer == MatchTimer::Play ? Timer1 : Timer2;
    const bool keysOpening = timer == MatchTimer::Play && running && !which.enabled();
    which.setEnabled(running); // may be refused: then nothing is said
    // The play clock starts as the keys open, a moment the status line does
    // not show.
    if (keysOpening)
        m_announcer->announce(QString::fromUtf8(klopfomat::KeysOpenAnnouncement));
}

void TF_Main::appendToSeries(Player player, double value) { (player == Player::One ? Series1 : Series2)->AddY(value); }

void TF_Main::clearSeries(Player player) { (player == Player::One ? Series1 : Series2)->Clear(); }
