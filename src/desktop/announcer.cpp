// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimerEvent>

namespace desktop {

namespace {

// A notification whose name is the text said last.
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(Announcer *announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        // The name is the last text, so the NameChanged and ObjectShow events carry what is to be
        // spoken.
        if (kind == QAccessible::Name)
            return static_cast<Announcer *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *notificationFactory(const QString &className, QObject *object)
{
    // The factory matches on the class name; for any other object it returns null, so Qt asks its
    // other factories.
    if (className == QLatin1String("desktop::Announcer") && object->isWidgetType())
        return new NotificationAccessible(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

void makeAnnouncersNotifications() { QAccessible::installFactory(notificationFactory); }

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("Ansage"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With no size and no mouse or focus, the announcer never shows or takes input.
    setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString &text)
{
    // Any text still waiting, and its key watches, go first, so an earlier announceWhenQuiet
    // cannot speak later.
    stopWaiting();
    m_text = text;
    // Shown anew: the event screen readers speak a notification on.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // The notification is renamed before it is shown again, so a screen reader reads the new text
    // when it speaks on show.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announcer::announceWhenQuiet(const QString &text, const QList<QWidget *> &typedInto)
{
    stopWaiting();
    m_waitingText = text;
    // Watched only while a text waits: the players' keys pass nothing
    // of this during a match.
    for (QWidget *widget : typedInto) {
        // These filters are removed again in stopWaiting, so keys are watched only while a text
        // waits.
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
    m_quiet.start(quietMs, this);
}

bool Announcer::eventFilter(QObject *, QEvent *event)
{
    // Each key press restarts the count. Example: a key at 1000 ms moves the speech from 1500 ms
    // to 2500 ms.
    if (event->type() == QEvent::KeyPress && m_quiet.isActive())
        m_quiet.start(quietMs, this);
    // The key always goes on to the widget.
    return false;
}

void Announcer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_quiet.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // The text is copied because announce calls stopWaiting, which clears it and stops the timer,
    // so the text is said once.
    const QString text = m_waitingText;
    announce(text);
}

void Announcer::stopWaiting()
{
    m_quiet.stop();
    m_waitingText.clear();
    // Widgets deleted while the text waited are null here and are skipped.
    for (const QPointer<QWidget> &widget : std::as_const(m_watched))
        if (widget)
            widget->removeEventFilter(this);
    m_watched.clear();
}

} // namespace desktop
