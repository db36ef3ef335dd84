// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The extents of the frame a window manager draws around a window, as the
// window system has them now.
//
// On X11 Qt keeps its own copy, read again only after a configure event: a
// copy read before the window manager framed the window stays empty until
// the window next moves (seen with Qt 6.8 under openbox, now and then). The
// window manager's own record, _NET_FRAME_EXTENTS, is read here instead,
// and its changes come as property events to the window's native events.
// Qt 6.4 was not seen to need it, but the record is the truth on every
// version, so it is read on all of them. Elsewhere Qt's copy is the
// platform's answer. Report: none found. Check: e2e_realwindow (X11, on
// Debian 13), "the question centred on the screen with its frame", now and
// then.
#pragma once

#include <QMargins>

class QByteArray;
class QWindow;

namespace desktop {

// Left, top, right and bottom, in the window's device-independent pixels;
// none before the window manager has framed the window. Where the window
// manager keeps no record, Qt's copy.
QMargins frameExtents(QWindow *window);

// Whether a native event of window says that its frame's extents changed.
bool isFrameExtentsChange(QWindow *window, const QByteArray &eventType, void *message);

} // namespace desktop
