// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tickschedule.h"

#include <algorithm>

namespace browser {

void TickSchedule::start(std::int64_t now, int interval)
{
    m_start = now;
    m_ticks = 0;
    // The interval is at least 1 ms, so takeTick never divides by zero.
    m_interval = std::max(interval, 1);
}

bool TickSchedule::takeTick(std::int64_t now)
{
    // Example: start 0, interval 1000, ticks 0, now 3500 gives ended 3, so one tick is due and the
    // next falls at 4000.
    const std::int64_t ended = (now - m_start) / m_interval;
    if (ended <= m_ticks)
        return false;
    m_ticks = ended;
    return true;
}

std::int64_t TickSchedule::untilNext(std::int64_t now) const
{
    // Continuing the example: at now 3700 this gives 300.
    return std::max<std::int64_t>(m_start + (m_ticks + 1) * m_interval - now, 0);
}

} // namespace browser
