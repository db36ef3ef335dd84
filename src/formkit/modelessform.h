// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window shown beside the main window, the way the game's help window
// behaves: a window of its own, not a dialog of another; closing it only
// hides it, and it keeps its native window, so that its place, its size, its
// window state and the size it returns to from maximized all survive for the
// next showing. (Qt 6 destroys a top-level window's native window on every
// accepted close.)
#pragma once

#include <QTimer>
#include <QWidget>

namespace formkit {

class ModelessForm : public QWidget {
    Q_OBJECT

public:
    explicit ModelessForm(QWidget *parent = nullptr);

    // The show operation: visible, out of minimized, on top and active,
    // keeping place and size.
    void showOnTop();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // How long the show operation waits for the keyboard to come back.
    static constexpr int focusBackWaitMs = 300;

    void showNow();

    QMetaObject::Connection m_showWhenFocusBack;
    // The wait's limit. One timer, stopped whenever the window is shown: a
    // limit left over from an earlier wait must not end a later one early.
    QTimer m_focusBackLimit;
};

} // namespace formkit
