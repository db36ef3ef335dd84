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
// consent: Qt asks for it through xdg-activation-v1 with the serial of the
// key press that caused it, from the window that has the keyboard. Asked
// once the keyboard is back (above), mutter 43 and 48 and KWin 6.3 grant it
// (measured without the workaround: 5 of 5, 2 of them under load, on
// Debian 12; 2 of 2 and 2 of 2 on Debian 13). sway (1.7, 1.10) refuses
// every time (its focus_on_window_activation is "urgent" unless the user
// says otherwise), and KWin 5.27 refused 1 run in 5. There a window shown
// anew is put on top and active. Guard: Wayland, but not where the session
// says it is GNOME or Plasma 6 or later. Report: none, as the protocol lets
// compositors refuse. Check: e2e_realwindow_wayland, _gnome and _kde, "help
// window raised and active again from the menu".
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
