// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "showontop.h"

#include "platform.h"

#include "formkit/modelessform.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace desktop {

namespace {

// True while the program's keyboard focus is between two of its windows:
// Qt still takes a window of the program for the active one, but the
// compositor has not yet given the keyboard to any (a menu's popup has just
// closed, on Wayland) or still gives it to a popup.
bool focusInPassing()
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return QApplication::activeWindow() && (!focus || focus->type() == Qt::Popup);
}

// Where the compositor does not grant the activation Qt asks for: every
// Wayland compositor but those measured to grant it, mutter (GNOME 43 and
// 48) and KWin 6 (Plasma 6.3), once the keyboard wait above is in place.
bool compositorRefusesActivation()
{
    if (!platform::onWayland())
        return false;
    const bool grants = platform::desktopIs("GNOME") || (platform::desktopIs("KDE") && platform::plasmaMajor() >= 6);
    return !grants;
}

// One form's wait for the keyboard, a child of the form.
class KeyboardWait : public QObject {
public:
    explicit KeyboardWait(formkit::ModelessForm *form) : QObject(form), m_form(form)
    {
        setObjectName(QStringLiteral("keyboardWait"));
        // One limit, stopped whenever the window is shown: a limit left
        // over from an earlier wait must not end a later one early.
        m_limit.setSingleShot(true);
        m_limit.setInterval(focusBackWaitMs);
        connect(&m_limit, &QTimer::timeout, this, &KeyboardWait::showNow);
    }

    static KeyboardWait *of(formkit::ModelessForm &form)
    {
        auto *wait = form.findChild<QObject *>(QStringLiteral("keyboardWait"), Qt::FindDirectChildrenOnly);
        return wait ? static_cast<KeyboardWait *>(wait) : new KeyboardWait(&form);
    }

    void showWhenKeyboardBack()
    {
        if (!focusInPassing() || platform::switchedOff("keyboard-wait")) {
            showNow();
            return;
        }
        if (m_keyboardBack)
            return; // already waiting
        m_keyboardBack = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
            if (!focusInPassing())
                showNow();
        });
        m_limit.start();
    }

private:
    void showNow()
    {
        disconnect(m_keyboardBack);
        m_keyboardBack = {};
        m_limit.stop();
        if (m_form->isVisible() && !m_form->isActiveWindow() && compositorRefusesActivation()
            && !platform::switchedOff("show-again"))
            m_form->hide();
        m_form->showNow();
    }

    formkit::ModelessForm *m_form;
    QMetaObject::Connection m_keyboardBack;
    QTimer m_limit;
};

} // namespace

void showOnTop(formkit::ModelessForm &form) { KeyboardWait::of(form)->showWhenKeyboardBack(); }

} // namespace desktop
