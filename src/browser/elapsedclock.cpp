// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elapsedclock.h"

namespace browser {

ElapsedClock::ElapsedClock(QObject *parent) : QObject(parent)
{
    m_wakeUp.setSingleShot(true);
    m_wakeUp.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeUp, &QTimer::timeout, this, &ElapsedClock::wokeUp);
}

void ElapsedClock::start(int milliseconds)
{
    m_clock.start();
    m_schedule.start(0, milliseconds);
    aim();
}

void ElapsedClock::stop() { m_wakeUp.stop(); }

void ElapsedClock::wokeUp()
{
    // Aimed before the tick: its handler may stop or restart the clock.
    const bool due = m_schedule.takeTick(m_clock.elapsed());
    aim();
    if (due)
        emit tick();
}

void ElapsedClock::aim() { m_wakeUp.start(int(m_schedule.untilNext(m_clock.elapsed()))); }

} // namespace browser
