// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A periodic timer for the browser: a single-shot timer re-aimed after every
// wake-up at the next due time of a schedule read from an elapsed-time
// clock (tickschedule.h), so that late wake-ups never add up to drift.
#pragma once

#include "tickschedule.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace browser {

class ElapsedClock : public QObject {
    Q_OBJECT

public:
    explicit ElapsedClock(QObject *parent = nullptr);

    // Begins a fresh period: the first tick comes one interval from now.
    void start(int milliseconds);
    void stop();

signals:
    void tick();

private:
    void wokeUp();
    void aim();

    QElapsedTimer m_clock;
    QTimer m_wakeUp;
    TickSchedule m_schedule;
};

} // namespace browser
