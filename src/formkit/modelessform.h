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

#include <QWidget>

namespace formkit {

class ModelessForm : public QWidget {
    Q_OBJECT

public:
    explicit ModelessForm(QWidget *parent = nullptr);

    // The show operation: visible, out of minimized, on top and active,
    // keeping place and size. Taken by the show route.
    void showOnTop();

    // The show operation's steps, at once, as the platform is asked for
    // them.
    void showNow();

    // How the show operation comes to its steps on the desktop the program
    // runs on (it may wait, or show the window anew); by default, at once.
    // Set once, before any form is shown.
    using ShowRoute = void (*)(ModelessForm &form);
    static void setShowRoute(ShowRoute route);

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace formkit
