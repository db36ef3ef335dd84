// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A one-line field that typing never changes, but that shows a blinking
// caret while it holds the focus and lets the user move it, select (keyboard
// and mouse) and copy, as the game's number fields do. Qt's read-only line
// edit handles all of that except the caret, which it never draws.
// The caret rests, shown, after ten blinks without a move, as GTK's rests
// after ten seconds: a field left focused after a match does not wake the
// program twice a second for good.
// The field takes no text, and says so: keys typed here reach the program
// as the keyboard layout makes them, before the desktop's input method or
// any composing of dead keys and Compose, which would turn a player's
// letters into text for no one.
#pragma once

#include <QBasicTimer>
#include <QLineEdit>

namespace formkit {

class ReadOnlyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadOnlyEdit(QWidget *parent = nullptr);

    // Ten on-off cycles of the platform's flash time (10 s at its usual 1 s).
    static constexpr int blinksBeforeRest = 10;

    // Whether the caret is drawn at this moment of its blinking.
    bool caretShown() const { return m_caretShown; }
    // Whether it blinks at all now (it rests after blinksBeforeRest).
    bool caretBlinking() const { return m_blink.isActive(); }
    // The rectangle the caret is drawn through the middle of.
    QRect caretRect() const { return cursorRect(); }

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // Shows the caret at once and blinks it from now on, as after every
    // move of it.
    void restartBlinking();
    void stopBlinking();

    QBasicTimer m_blink;
    bool m_caretShown = false;
    int m_phasesLeft = 0; // halves of a blink before the caret rests
};

} // namespace formkit
