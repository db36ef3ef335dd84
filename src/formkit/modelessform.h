// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window shown beside the main window, the way the game's help window
// behaves: closing it only hides it, and it keeps its native window, so that
// its place, its size, its window state and the size it returns to from
// maximized all survive for the next showing. (Qt 6 destroys a top-level
// window's native window on every accepted close.)
//
// On Wayland a tiling compositor such as sway tiles a resizable window across
// the screen and floats fixed-size ones above the tiles, so the help window
// would lie beneath the fixed-size main window. Each time it is shown, it is
// fixed at its size until the compositor has mapped it, which floats it at
// that size on top and active; then it is resizable again.
#pragma once

#include <QWidget>

namespace formkit {

class ModelessForm : public QWidget {
    Q_OBJECT

public:
    explicit ModelessForm(QWidget *parent = nullptr);

    // The show operation: visible, out of minimized, on top and active,
    // keeping place and size. On Wayland an open window cannot activate
    // itself without the compositor's consent, which sway refuses; there the
    // window is hidden and shown again, which puts it on top and active.
    void showOnTop();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseSize();

    bool m_sizeHeld = false;
    QSize m_minimum;
    QSize m_maximum;
};

} // namespace formkit
