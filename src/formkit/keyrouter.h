// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Delivers every character typed into a window to one key handler exactly
// once, whichever of the window and its focusable controls holds the focus,
// and makes Enter click the window's default button wherever the focus is.
// Qt offers neither: a key event climbs from the focus widget to its parents
// when ignored (so a naive handler on several of them sees it twice), and
// outside a QDialog a default button reacts to Enter only when focused.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace formkit {

class KeyRouter : public QObject {
    Q_OBJECT

public:
    using KeyHandler = std::function<void(QObject *sender, char &key)>;

    // The characters typed into the window and into each of its controls
    // that take the focus go to the handler, before the control: its tab
    // stops as the form lays them out, so a field added to the form gets its
    // keys too. A handler that sets the character to zero swallows the key.
    // The default button, if any, is clicked by Enter without Shift, Ctrl
    // or Alt.
    KeyRouter(QWidget *window, QAbstractButton *defaultButton, KeyHandler handler);

    // The controls whose characters go to the handler, besides the window.
    const QList<QWidget *> &controls() const { return m_controls; }

    // Hands the window's focus to the window itself, so that keystrokes keep
    // arriving when the control that held it is about to be disabled.
    void parkFocusOnWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKeyPress(QObject *watched, QKeyEvent *event);
    bool ignoresPlainText(QObject *receiver) const;
    static bool isPlainText(const QString &text, Qt::KeyboardModifiers modifiers);
    void focusFirstTabStop();

    QWidget *m_window;
    QList<QWidget *> m_controls;
    QPointer<QAbstractButton> m_defaultButton;
    KeyHandler m_handler;
};

} // namespace formkit
