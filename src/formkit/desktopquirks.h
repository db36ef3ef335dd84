// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game's windows do for one desktop or one Qt version beyond telling
// the platform what they are, all in one place. Each says whom it is for
// (the compositor, and the Qt versions its guard lets it work for), why, the
// upstream report, and the end-to-end check that fails without it; when a
// newer Qt or compositor comes, run that check without the workaround before
// widening the guard. HACKING.md has them as one table.
#pragma once

class QMenu;
class QWidget;

namespace formkit::quirks {

// Prepares a program window, once, after it is created, on Wayland only:
// when the compositor hands the title bar to the program or takes it back
// while the window is shown (sway 1.7 and 1.10, "border csd"), the window
// is painted again whole (Qt 6.4 and 6.8; guard: Qt before 6.9) and keeps
// its fixed size (Qt 6.8; guard: 6.8 only). On X11 the window manager draws
// the frame around the client area, and nothing changes for the program.
// Report: none found for widgets (QTBUG-77030 is the same toggle leaving a
// Qt Quick window blank).
// Check: e2e_realwindow_wayland, "with the program's frame ... the client
// area stands whole": no pixel differs outside the focused field.
// When the scale of the output the window is on changes and the window's
// ratio stays behind (Qt 6.4), its native window is made anew, which takes
// the new scale. Check: e2e_scale_change_wayland.
void watchFrameChanges(QWidget *window);

// sway (1.7, 1.10) tiles every resizable window that has no parent across the
// workspace and floats only fixed-size windows and dialogs; tiles lie beneath
// floating windows, so a resizable window of its own would open beneath the
// fixed-size main window. Such a window is held at its size until sway has
// mapped it, which floats it; then it is resizable again. sway's own policy,
// not a fault (any Qt; guard: sway's socket named to the program). Report:
// none (as designed).
// Check: e2e_realwindow_wayland, "help window floats above the tiles".
void floatWhenMapped(QWidget *window);

// On Wayland a shown window may activate itself only with the compositor's
// consent, which sway (1.7, 1.10) refuses with Qt 6.4 and 6.8 alike, and so
// do mutter 43 with Qt 6.4 and KWin 6.3 (Plasma 6) with Qt 6.8; a window
// shown anew is put on top and active everywhere. KWin 5.27 (Plasma 5)
// grants Qt 6.4's request on a quiet machine but not always on a busy one
// (left out there, the check failed in 1 of 2 runs of the suite under
// load), so it applies there too. True when raising a shown window needs
// hiding and showing it again (guard: Wayland). Report: none, as the
// protocol lets compositors refuse (xdg-activation-v1).
// Check: e2e_realwindow_wayland, _gnome and _kde, "help window raised and
// active again from the menu".
bool activationNeedsShowingAgain();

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
// under load without it); tst_formkit, menuStaysOpenForTheLateAlt.
void keepMenuOpenForLateAlt(QMenu *menu);

} // namespace formkit::quirks
