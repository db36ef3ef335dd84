// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How a modeless form comes on top and active on a desktop that does not
// simply grant it: two workarounds, each with its own guard.
//
// A menu's command arrives as the menu's popup closes, and Qt then gives
// the focus back to the main window: on Wayland an activation request of
// its own. mutter (43) grants the requests in the order they reach it, and
// a main window activated after this window's request keeps the focus
// ("focus prevented by other activity"). So the window is shown once the
// keyboard is back, as a menu's command arrives on Windows once its menu
// has closed; after focusBackWaitMs at the latest, as not every compositor
// gives the keyboard back at once (KWin 5.27 on a busy machine now and then
// not at all). Every Qt; inert where the focus never passes through no
// window (X11, offscreen). Check: e2e_realwindow_gnome and _kde under load,
// "help window active"; tst_desktop, showOnTopWaitsOutEachMenuOnItsOwn.
//
// On Wayland a shown window may activate itself only with the compositor's
// consent (xdg-activation-v1), which sway (1.7, 1.10) refuses with Qt 6.4
// and 6.8 alike, and so do mutter 43 with Qt 6.4 and KWin 6.3 (Plasma 6)
// with Qt 6.8; a window shown anew is put on top and active everywhere.
// KWin 5.27 (Plasma 5) grants Qt 6.4's request on a quiet machine but not
// always on a busy one. Guard: Wayland, every compositor met. Report: none,
// as the protocol lets compositors refuse. Check: e2e_realwindow_wayland,
// _gnome and _kde, "help window raised and active again from the menu".
#pragma once

namespace formkit {
class ModelessForm;
}

namespace desktop {

// How long the show operation waits for the keyboard to come back.
constexpr int focusBackWaitMs = 300;

// The show operation of a modeless form here: set as its route.
void showOnTop(formkit::ModelessForm &form);

} // namespace desktop
