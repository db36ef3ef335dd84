// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A one-second timer that behaves as the match expects: starting it begins a
// fresh period whose first tick comes one full interval later, starting a
// running timer changes nothing (QTimer::start would restart the period),
// and ticks keep to their schedule: on Linux each timer is a timerfd with
// absolute, drift-free expirations that wake the event loop to within a
// fraction of a millisecond (Qt's own timers arrive one to two milliseconds
// late, and a coarse QTimer may slip by 5 %); elsewhere, or when built with
// KLOPFOMAT_PORTABLE_FALLBACKS, a precise QTimer. On Windows that was
// measured against a periodic waitable timer watched by a QWinEventNotifier
// (the benchmark's tick timing, under Wine): both kept their schedule over
// 35 s, and the precise timer came sooner after each due time (median
// 0.6 ms against 2.0 ms, the notifier's hop through a thread pool). In the
// browser, a single-shot timer aimed again after every wake-up at the next
// due time read from an elapsed-time clock (browser/elapsedclock.h).
#pragma once

#include <QObject>

#include <memory>
#include <optional>

namespace os {

// How many of the timers that share it may run at once, as on a platform
// with few timers; no capacity means no limit but the platform's own. The
// window's owner hands one to the window's timers (the tests one they set).
class TimerLimit {
public:
    explicit TimerLimit(std::optional<int> capacity = std::nullopt) : m_capacity(capacity) {}
    void setCapacity(std::optional<int> capacity) { m_capacity = capacity; }

private:
    friend class Timer;
    std::optional<int> m_capacity;
    int m_running = 0;
};

class Timer : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultInterval = 1000; // milliseconds

    // A timer limited by the platform alone, or also by limit, which must
    // outlive it.
    explicit Timer(QObject *parent = nullptr);
    explicit Timer(TimerLimit *limit, QObject *parent = nullptr);
    ~Timer() override;

    bool enabled() const { return m_enabled; }
    // Throws PlatformError "Nicht genügend Timer verfügbar" when the platform
    // has no timer left to start.
    void setEnabled(bool enabled);

    int interval() const { return m_interval; }
    // Like the original platform, a new interval restarts a running timer.
    void setInterval(int milliseconds);

signals:
    void OnTimer();

private:
    class Clock; // the operating system's timer behind it
    std::unique_ptr<Clock> m_clock;
    TimerLimit *m_limit = nullptr;
    int m_interval = DefaultInterval;
    bool m_enabled = false;
};

} // namespace os
