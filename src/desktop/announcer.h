// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Says a text through the player's screen reader, without a control taking
// the focus and without a pixel on the screen: an object of the window that
// the accessibility bus knows as a notification, shown anew with each text.
// Screen readers speak a notification when it shows (Orca 43 speaks nothing
// else that changes without the focus, and Qt 6.4 has no announcement of
// its own). A text meant to be heard after the players' hammering waits
// until no key has been typed for a moment: a screen reader cuts its speech
// at every key press.
// Qt 6.8 brings an announcement event of its own; whether Orca 48 speaks it
// from a Qt program has not been tried, so the notification serves every
// version. Check: e2e_screenreader, "'Los!' spoken" and the verdict spoken.
#pragma once

#include <QBasicTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace desktop {

class Announcer : public QWidget {
    Q_OBJECT

public:
    // Lives in window, without size or focus.
    explicit Announcer(QWidget *window);

    // How long no key must have been typed before a waiting text is said.
    static constexpr int quietMs = 1500;

    // Says text now; a text still waiting is dropped.
    void announce(const QString &text);
    // Says text once no key has been typed into the widgets given (the
    // window and its controls) for quietMs.
    void announceWhenQuiet(const QString &text, const QList<QWidget *> &typedInto);

    // The text said last (the notification's name), empty before any.
    QString text() const { return m_text; }
    bool waiting() const { return m_quiet.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void stopWaiting();

    QString m_text;
    QString m_waitingText;
    QBasicTimer m_quiet;
    QList<QPointer<QWidget>> m_watched;
};

// Makes every announcer a notification to screen readers; call once, after
// the application is made (adaptToDesktop does).
void makeAnnouncersNotifications();

} // namespace desktop
