// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of the process on SIGTERM and SIGHUP: one signal, one end, with
// whatever window is open, the nested loops of modal boxes included.
#include "formkit/errorreport.h"
#include "os/process.h"
#include "support/programwindows.h"

#include <QMenu>
#include <QMessageBox>

#include <csignal>
#include <iterator>
#include <memory>
#include <utility>

#if defined(Q_OS_UNIX) && !defined(KLOPFOMAT_PORTABLE_FALLBACKS)
#define KLOPFOMAT_POSIX_SIGNALS 1
#endif

namespace {
// The signals that end the program, with their names.
#ifdef KLOPFOMAT_POSIX_SIGNALS
const std::pair<int, const char *> TerminatingSignals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
#else
const std::pair<int, const char *> TerminatingSignals[] = {{SIGTERM, "SIGTERM"}}; // the test is skipped
#endif

int g_quits = 0;
bool g_quitEnds = true;

// What the program hands the process layer, counted.
void countedQuit()
{
    ++g_quits;
    if (g_quitEnds)
        os::endProgram();
}
} // namespace

class tst_SessionEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signalEndsTheProgramWhateverIsOpen_data();
    void signalEndsTheProgramWhateverIsOpen();
    void refusedQuitIsCalledOncePerSignal();

private:
    std::unique_ptr<ProgramWindows> m_program;
};

void tst_SessionEnd::initTestCase()
{
#ifndef KLOPFOMAT_POSIX_SIGNALS
    QSKIP("the process ends on signals only with POSIX signals");
#endif
    os::quitOnSessionEnd(*qApp, countedQuit);
}

void tst_SessionEnd::init()
{
    m_program = std::make_unique<ProgramWindows>();
    QVERIFY(m_program->showMain());
    g_quits = 0;
    g_quitEnds = true;
}

void tst_SessionEnd::cleanup() { m_program.reset(); }

void tst_SessionEnd::signalEndsTheProgramWhateverIsOpen_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<int>("signum");
    for (const char *open : {"nothing", "the question", "the info box", "the error box", "a menu"})
        for (const auto &[signum, name] : TerminatingSignals)
            QTest::addRow("%s, %s", open, name) << QString::fromLatin1(open) << signum;
}

// The run loop returns with 0, the nested loop of the box that was open
// returns too, and the program's quit ran once.
void tst_SessionEnd::signalEndsTheProgramWhateverIsOpen()
{
    QFETCH(QString, open);
    QFETCH(int, signum);
    bool nestedLoopReturned = open == u"nothing" || open == u"a menu";
    QTimer::singleShot(0, qApp, [&] {
        if (open == u"the question")
            F_Main->Beenden1->trigger();
        else if (open == u"the info box")
            F_Main->Info1->trigger();
        else if (open == u"the error box")
            formkit::reportError(QStringLiteral("Nicht genügend Timer verfügbar"));
        else if (open == u"a menu")
            F_Main->File1->popup(F_Main->mapToGlobal(QPoint(4, 4)));
        else
            return;
        nestedLoopReturned = true;
    });
    // The signal comes once what was to open is open.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [&, poll] {
        const bool ready =
            open == u"nothing"
            || (open == u"a menu" ? F_Main->File1->isVisible() : QApplication::activeModalWidget() != nullptr);
        if (ready) {
            poll->deleteLater();
            std::raise(signum);
        }
    });
    poll->start(10);
    QTimer limit; // the test's own
    limit.callOnTimeout(qApp, [] { QCoreApplication::exit(99); });
    limit.start(10000);
    const int code = QApplication::exec();
    limit.stop();
    QCOMPARE(code, 0);
    QCOMPARE(g_quits, 1);
    QTRY_VERIFY(nestedLoopReturned);
    F_Main->File1->close();
}

// A quit that does not end the program (it never should) is called once
// for one signal, not again and again for as long as the program runs.
void tst_SessionEnd::refusedQuitIsCalledOncePerSignal()
{
    g_quitEnds = false;
    QTimer::singleShot(0, qApp, [] { F_Main->Beenden1->trigger(); });
    const int second = std::size(TerminatingSignals) > 1 ? TerminatingSignals[1].first : SIGTERM;
    QTimer::singleShot(100, qApp, [] { std::raise(TerminatingSignals[0].first); });
    QTimer::singleShot(400, qApp, [second] { std::raise(second); });
    QTimer::singleShot(700, qApp, [] { os::endProgram(); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(g_quits, 2);
}

QTEST_MAIN(tst_SessionEnd)
#include "tst_sessionend.moc"
