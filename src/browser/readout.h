// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game tells a screen reader, given to the page. Qt 6.8's own
// accessibility for WebAssembly makes page elements for the controls only
// once a player asks for it (a hidden "Enable Screen Reader" button), and
// even then follows neither the number fields' text (it takes only typed
// text) nor the status line, and has no announcements. So the page gets:
// what the game announces (the countdown, "Los!", the verdict: the texts a
// desktop screen reader speaks), for a live region that speaks them; and
// each number field's and the status line's text with the field's name,
// for a plain-text view read on demand (not spoken at every change: the
// next keystroke would cut it off).
#pragma once

namespace browser {

// From now on every field's text, the status line and every announcement
// go to the page's klopfomatPage.announce(text) and
// klopfomatPage.show(name, label, text), where the page has them.
void tellThePageWhatAScreenReaderIsTold();

} // namespace browser
