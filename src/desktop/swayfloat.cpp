// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "swayfloat.h"

#include "platform.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace desktop {

namespace {

// Holds a window at its size from its first showing until the compositor
// has mapped it: the first exposure draws and commits the window, which is
// mapped, and floated, once the exposure has been handled.
class SizeHold : public QObject {
public:
    explicit SizeHold(QWidget *window)
        : QObject(window), m_window(window), m_minimum(window->minimumSize()), m_maximum(window->maximumSize())
    {
        setObjectName(QStringLiteral("sizeHold"));
        window->setFixedSize(window->size());
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_window->setMinimumSize(m_minimum);
                m_window->setMaximumSize(m_maximum);
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    QSize m_minimum;
    QSize m_maximum;
};

} // namespace

void floatWhenMapped(QWidget *window)
{
    const bool resizable = window->minimumSize() != window->maximumSize();
    if (platform::underSway() && resizable && !platform::switchedOff("sway-float") && !window->parentWidget()
        && window->windowHandle()
        && !window->findChild<QObject *>(QStringLiteral("sizeHold"), Qt::FindDirectChildrenOnly))
        new SizeHold(window);
}

} // namespace desktop
