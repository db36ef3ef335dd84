// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowframe.h"

#include "platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

// Where Qt speaks to an X server and its protocol library is there.
#if defined(KLOPFOMAT_XCB) && QT_CONFIG(xcb)
#define KLOPFOMAT_X11
#endif

#ifdef KLOPFOMAT_X11
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace desktop {

#ifdef KLOPFOMAT_X11
namespace {

xcb_connection_t *x11Connection()
{
    // Null when Qt does not run on its X11 platform plugin, and frameExtents then falls back to
    // Qt's copy.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates its replies with malloc, so their owner frees them with std::free.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom is the same for the whole X session: asked for once.
xcb_atom_t frameExtentsAtom(xcb_connection_t *connection)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    // XCB_ATOM_NONE means not yet known: a failed request leaves it so, and the next call asks
    // again.
    if (atom == XCB_ATOM_NONE) {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        // sizeof name - 1 leaves out the terminating NUL. only_if_exists is false, so the server
        // creates the atom if no one has yet.
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr),
            &std::free);
        if (reply)
            atom = reply->atom;
    }
    return atom;
}

} // namespace
#endif

QMargins frameExtents(QWindow *window)
{
#ifdef KLOPFOMAT_X11
    xcb_connection_t *connection = platform::switchedOff("frame-record") ? nullptr : x11Connection();
    if (connection) {
        // The length counts 32-bit units, so 4 asks for exactly the four extents.
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, false, xcb_window_t(window->winId()), frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4);
        const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        // Anything but four 32-bit cardinals is taken as no record.
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
            || xcb_get_property_value_length(reply.get()) != 4 * sizeof(uint32_t))
            return window->frameMargins(); // not framed yet, or a window manager that keeps no record
        // Left, right, top, bottom, in the screen's pixels.
        const auto *extents = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        const qreal ratio = window->devicePixelRatio();
        // The record is ordered left, right, top, bottom, but QMargins takes left, top, right,
        // bottom, hence indices 0, 2, 1, 3. Dividing by the ratio turns a 48-pixel title bar at
        // scale 2 into 24.
        return {qRound(extents[0] / ratio), qRound(extents[2] / ratio), qRound(extents[1] / ratio),
                qRound(extents[3] / ratio)};
    }
#endif
    return window->frameMargins();
}

bool isFrameExtentsChange(QWindow *window, const QByteArray &eventType, void *message)
{
#ifdef KLOPFOMAT_X11
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client, so it is masked off before comparing.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    xcb_connection_t *connection = x11Connection();
    // A match needs both this window's id and the frame-extents atom, so changes to other windows
    // or properties are ignored.
    return connection && change->window == xcb_window_t(window->winId())
           && change->atom == frameExtentsAtom(connection);
#else
    Q_UNUSED(window);
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace desktop
