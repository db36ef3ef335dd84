// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's timer clock: ticks on the schedule start + k × interval
// however late the page's timer wakes it, one tick for several periods
// missed, and no drift from late wake-ups.
#include "browser/elapsedclock.h"
#include "browser/tickschedule.h"

#include <QElapsedTimer>
#include <QTest>

#include <vector>

using browser::TickSchedule;

Q_DECLARE_METATYPE(std::vector<qint64>)

class tst_BrowserClock : public QObject {
    Q_OBJECT

private slots:
    void schedule_data();
    void schedule();
    void restartBeginsAFreshPeriod();
    void aLateWakeUpNeitherDriftsNorRepeats();
};

void tst_BrowserClock::schedule_data()
{
    // Wake-ups after a start at 0 with a 1000 ms interval: whether each
    // gives a tick, and how long the next wait is aimed.
    QTest::addColumn<std::vector<qint64>>("wakeUps");
    QTest::addColumn<std::vector<qint64>>("ticks"); // 1 or 0 per wake-up
    QTest::addColumn<std::vector<qint64>>("waits");
    QTest::newRow("on time") << std::vector<qint64>{1000, 2000, 3000} << std::vector<qint64>{1, 1, 1}
                             << std::vector<qint64>{1000, 1000, 1000};
    QTest::newRow("late wake-ups: the next wait is shorter, the schedule keeps")
        << std::vector<qint64>{1040, 2003, 3450} << std::vector<qint64>{1, 1, 1} << std::vector<qint64>{960, 997, 550};
    QTest::newRow("early wake-up: no tick, aimed again at the due time")
        << std::vector<qint64>{998, 1000} << std::vector<qint64>{0, 1} << std::vector<qint64>{2, 1000};
    QTest::newRow("three periods missed in a background page: one tick")
        << std::vector<qint64>{3700, 4000} << std::vector<qint64>{1, 1} << std::vector<qint64>{300, 1000};
    QTest::newRow("woken twice in one period: one tick")
        << std::vector<qint64>{1500, 1600} << std::vector<qint64>{1, 0} << std::vector<qint64>{500, 400};
}

void tst_BrowserClock::schedule()
{
    QFETCH(std::vector<qint64>, wakeUps);
    QFETCH(std::vector<qint64>, ticks);
    QFETCH(std::vector<qint64>, waits);
    TickSchedule schedule;
    schedule.start(0, 1000);
    QCOMPARE(schedule.untilNext(0), 1000);
    for (std::size_t i = 0; i < wakeUps.size(); ++i) {
        const QByteArray at = "at " + QByteArray::number(wakeUps[i]);
        QVERIFY2(schedule.takeTick(wakeUps[i]) == bool(ticks[i]), at.constData());
        QVERIFY2(schedule.untilNext(wakeUps[i]) == waits[i], at.constData());
    }
}

void tst_BrowserClock::restartBeginsAFreshPeriod()
{
    TickSchedule schedule;
    schedule.start(0, 1000);
    QVERIFY(schedule.takeTick(1000));
    schedule.start(1700, 1000);
    QVERIFY(!schedule.takeTick(2000)); // the old schedule's due time
    QCOMPARE(schedule.untilNext(2000), 700);
    QVERIFY(schedule.takeTick(2700));
}

void tst_BrowserClock::aLateWakeUpNeitherDriftsNorRepeats()
{
    // With a 200 ms period, the thread is kept busy for 500 ms, as a page
    // under load is: the wake-up after it gives one tick, and the next comes
    // at 600 ms from the start, not one period after the late one.
    browser::ElapsedClock clock;
    QElapsedTimer started;
    std::vector<qint64> tickedAt;
    connect(&clock, &browser::ElapsedClock::tick, this, [&] { tickedAt.push_back(started.elapsed()); });
    started.start();
    clock.start(200);
    while (started.elapsed() < 500) {
    }
    QTRY_COMPARE_WITH_TIMEOUT(tickedAt.size(), std::size_t(2), 1000);
    QVERIFY2(tickedAt[0] >= 500 && tickedAt[0] < 600,
             qPrintable(QStringLiteral("late tick at %1 ms").arg(tickedAt[0])));
    // A drifting clock would tick again at 700 ms.
    QVERIFY2(tickedAt[1] >= 600 && tickedAt[1] < 690,
             qPrintable(QStringLiteral("the tick after it at %1 ms from the start").arg(tickedAt[1])));
    clock.stop();
    QTest::qWait(250);
    QCOMPARE(tickedAt.size(), std::size_t(2));
}

QTEST_GUILESS_MAIN(tst_BrowserClock)
#include "tst_browserclock.moc"
