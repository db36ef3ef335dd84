// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One whole match in real time, with the real one-second timers: the
// countdown and play texts in order, a fixed script of keystrokes during
// play counted, and the verdict it earns.
#include "support/programwindows.h"

class tst_RealTimeMatch : public QObject {
    Q_OBJECT

private slots:
    void wholeMatch();
};

void tst_RealTimeMatch::wholeMatch()
{
    ProgramWindows program(os::Timer::DefaultInterval);
    QVERIFY(program.showMain());
    F_Main->NeuesSpiel1->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the start button

    QStringList statuses{ProgramWindows::status()};
    QElapsedTimer clock;
    clock.start();
    while (F_Main->Timer1.enabled() || F_Main->Timer2.enabled() || statuses.size() < 3) {
        QVERIFY2(clock.elapsed() < 40000, qPrintable(statuses.join(", ")));
        QTest::qWait(5);
        const QString status = ProgramWindows::status();
        if (status == statuses.last())
            continue;
        statuses << status;
        if (status.startsWith(u"Spielzeit -")) {
            // In play second n (1 to 29), player 1 types n % 4 pairs, player
            // 2 one pair.
            const int second = 30 - status.mid(11).chopped(1).toInt();
            for (int pair = 0; pair < second % 4; ++pair)
                QTest::keyClicks(QApplication::focusWidget(), "as");
            QTest::keyClicks(QApplication::focusWidget(), "lk");
        }
    }

    QStringList expected{"Bereit zum spielen...", "Spielbeginn in 4s", "Spielbeginn in 3s", "Spielbeginn in 2s",
                         "Spielbeginn in 1s"};
    for (int left = 29; left >= 1; --left)
        expected << QStringLiteral("Spielzeit -%1s").arg(left);
    // Player 1: 43 pairs, three at best (86 x 6 = 516 points); player 2: 29
    // pairs, one at best (58 x 2 = 116).
    expected << "Spieler 1 hat mit 516 Punkten gewonnen!";
    QCOMPARE(statuses, expected);
    QCOMPARE(F_Main->E_TotalPlayer1->text(), "86");
    QCOMPARE(F_Main->E_BestResultPlayer1->text(), "6");
    QCOMPARE(F_Main->E_TotalPlayer2->text(), "58");
    QCOMPARE(F_Main->E_BestResultPlayer2->text(), "2");
    QCOMPARE(F_Main->Series1->Count(), 30);
    QVERIFY(!F_Main->B_Go->isEnabled());
}

QTEST_MAIN(tst_RealTimeMatch)
#include "tst_realtimematch.moc"
