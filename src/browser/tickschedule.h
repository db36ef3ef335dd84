// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The schedule of a periodic timer kept from an elapsed-time clock: tick k
// is due at start + k × interval, whenever the timer that wakes us really
// fires. A browser's timers come late under load, and a timer re-armed for
// one interval after each late tick would carry every delay into all the
// ticks after it; aiming each wake-up at the next due time does not.
// Plain arithmetic on milliseconds, so that it is checked without a clock.
#pragma once

#include <cstdint>

namespace browser {

class TickSchedule {
public:
    // A fresh period begins at now: the first tick is due one interval later.
    void start(std::int64_t now, int interval);

    // Whether a tick is due at now. Several periods that ended while the
    // page could not run give one tick, as a desktop timer does, and the
    // schedule goes on from the last of them: no second is counted twice.
    bool takeTick(std::int64_t now);

    // How long from now until the next tick is due (0 if it is due already).
    std::int64_t untilNext(std::int64_t now) const;

private:
    std::int64_t m_start = 0;
    std::int64_t m_ticks = 0; // periods ended and ticked so far
    int m_interval = 1000;
};

} // namespace browser
