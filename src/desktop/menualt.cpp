// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menualt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace desktop {

bool LateAltGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Cheap for every other event of the application: its type first.
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // The players' keys end here, on two comparisons.
    const bool isAlt = (type == QEvent::KeyPress || type == QEvent::KeyRelease)
                       && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt;
    if (type == QEvent::KeyRelease || (type == QEvent::KeyPress && !isAlt)) {
        if (isAlt)
            m_openedUnderAlt = nullptr;
        return false;
    }
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return false;
    switch (type) {
    case QEvent::Show:
        if (QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier))
            m_openedUnderAlt = menu;
        break;
    case QEvent::Hide:
        if (m_openedUnderAlt == menu)
            m_openedUnderAlt = nullptr;
        break;
    case QEvent::KeyPress: return m_openedUnderAlt == menu; // an Alt press, as above
    default: break;
    }
    return false;
}

} // namespace desktop
