// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's screen-reader bridge (AT-SPI, on Linux and the BSDs) holds back every
// key event until the screen reader has seen it, while a shortcut acts at
// once: Alt+D opens the menu, and the Alt press that began it arrives
// afterwards, where a menu takes a lone Alt as "close". Whenever Orca was
// slow to answer (often on a busy machine, now and then at the first Alt+D
// on a quiet one) the menu opened and closed at once, and the N that
// followed went to the window. A menu opened while Alt is held therefore
// lets no Alt press through until that Alt has been released; without a
// screen reader the press came before the menu opened, and nothing
// changes. Every Qt (6.4 and 6.8 read; the bridge works so in Qt's current
// sources too); guard: where Qt has the bridge. Report: none found.
// Check: e2e_screenreader, "a new game by Alt+D, N, typed once" (failed
// under load without it); tst_desktop, menuStaysOpenForTheLateAlt.
#pragma once

#include <QObject>
#include <QPointer>

class QMenu;

namespace desktop {

// Watches every menu of the application: install on the application.
class LateAltGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The menu that opened while an Alt was held, until that Alt is released.
    QPointer<QMenu> m_openedUnderAlt;
};

} // namespace desktop
