# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""GNOME's mutter, headless: its remote-desktop and screen-cast interfaces."""

import os
import subprocess

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from .accessible import Accessible
from .harness import MAIN, wait_until
from .keys import KEYS, named_key
from .wayland import _WaylandSession


class GnomeDesktop(_WaylandSession):
    """GNOME's compositor, mutter, headless with a virtual monitor. Keys
    through its remote-desktop interface, screenshots from its screen-cast
    stream through PipeWire. mutter tells nobody where its windows are: the
    windows the game has and which is active are read over AT-SPI, and the
    main window's place on the screen from the pixels. GNOME draws no
    server-side title bars: Qt draws its own on every window."""

    kind = "gnome"

    def _start(self):
        self._runtime()
        self._spawn_logged(["pipewire"])
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")), 10, "PipeWire")
        self._spawn_logged(["wireplumber"])
        compositor = self._spawn_logged(["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                                         "1280x1024", "--wayland-display", self.socket_name])
        self._wait_for_socket(compositor)
        wait_until(lambda: self._name_owned("org.gnome.Mutter.RemoteDesktop")
                   and self._name_owned("org.gnome.Mutter.ScreenCast"), 20, "mutter on the session bus")
        self._start_remote_desktop()
        self._start_accessibility_bus()
        self.empty = os.path.join(self.runtime, "empty.png")
        self._capture(self.empty)
        self.alone = {}  # each window's box on the screen while it stood alone

    def _start_remote_desktop(self):
        from gi.repository import GLib
        remote = "org.gnome.Mutter.RemoteDesktop"
        self.session = self._call(remote, "/org/gnome/Mutter/RemoteDesktop", remote, "CreateSession",
                                  None, "(o)")[0]
        session_id = self._call(remote, self.session, "org.freedesktop.DBus.Properties", "Get",
                                GLib.Variant("(ss)", (remote + ".Session", "SessionId")), "(v)")[0]
        cast = "org.gnome.Mutter.ScreenCast"
        cast_session = self._call(cast, "/org/gnome/Mutter/ScreenCast", cast, "CreateSession",
                                  GLib.Variant("(a{sv})", ({"remote-desktop-session-id":
                                                            GLib.Variant("s", session_id)},)), "(o)")[0]
        stream = self._call(cast, cast_session, cast + ".Session", "RecordMonitor",
                            GLib.Variant("(sa{sv})", ("", {})), "(o)")[0]
        self.node = None

        def added(connection, sender, path, interface, signal, parameters):
            self.node = parameters.unpack()[0]
        self._bus().signal_subscribe(None, cast + ".Stream", "PipeWireStreamAdded", stream, None, 0, added)
        self._call(remote, self.session, remote + ".Session", "Start")
        context = GLib.MainContext.default()
        wait_until(lambda: (context.iteration(False), self.node is not None)[1], 10, "the screen-cast stream")
        # mutter makes its virtual keyboard with the first key: a window
        # shown before then never receives keys (mutter 43).
        self._press("shift", True)
        self._press("shift", False)

    def start_game(self, binary, *arguments, env=None):
        """The game, once a key with a modifier has been seen to reach it:
        with mutter 48 and Qt 6.8 the first modifiers typed through the
        virtual keyboard are often lost. Shift with Home or End selects the
        focused field's text, which Home or End alone then clears again;
        nothing else changes."""
        game = super().start_game(binary, *arguments)
        ui = Accessible(game.pid)
        # The window may be active a moment before a field has the focus.
        text = ui.find(wait_until(ui.focused, 10, "a control with the keyboard focus")).get_text_iface()

        def selects():
            at_start = Atspi.Text.get_caret_offset(text) == 0
            self.key("shift+End" if at_start else "shift+Home")
            try:
                return wait_until(lambda: Atspi.Text.get_n_selections(text) > 0, 1, "the text selected")
            except AssertionError:
                return False
        wait_until(selects, 10, "a key with Shift reaching the game")

        def cleared():
            self.key("End")
            try:
                return wait_until(lambda: Atspi.Text.get_n_selections(text) == 0, 1, "the selection cleared")
            except AssertionError:
                return False
        wait_until(cleared, 10, "the selection cleared")
        return game

    def game_env(self):
        return dict(super().game_env(), XDG_CURRENT_DESKTOP="GNOME")

    # Seen with mutter 48 and Qt 6.8, about one run in four beside another
    # end-to-end test on two busy cores, by keysym and by keycode alike.
    loses_keys = "mutter's remote-desktop keyboard drops a key now and then"

    # The game's windows over AT-SPI: a fresh look each time (a window that
    # closed leaves the tree).
    def _frames(self):
        if not self.game:
            return []
        try:
            app = Accessible(self.game.pid, timeout=5).app
        except AssertionError:
            return []
        frames = []
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None:
                states = child.get_state_set()
                frames.append((child.get_name(), states.contains(Atspi.StateType.SHOWING)
                               or states.contains(Atspi.StateType.VISIBLE),
                               states.contains(Atspi.StateType.ACTIVE), child))
        return frames

    def window_shown(self, name):
        return next((frame for title, shown, _, frame in self._frames() if title == name and shown), None)

    def active_window(self):
        return next((title for title, shown, active, _ in self._frames() if shown and active), None)

    def activate(self, name):
        # mutter's own key for the next window (Alt+Escape), without a
        # window switcher to pick from.
        for _ in range(4):
            if self.active_window() == name:
                return
            before = self.active_window()
            self.key("alt+Escape")
            try:
                wait_until(lambda: self.active_window() not in (None, before), 3, "another window active")
            except AssertionError:
                pass

    def _press(self, key, pressed):
        from gi.repository import GLib
        keysym = KEYS[key][0] if key in KEYS else ord(named_key(key))
        self._call("org.gnome.Mutter.RemoteDesktop", self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                   "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))

    def close_request(self, name):
        # mutter's key for closing the active window, as its title bar would.
        self.key_to(name, "alt+F4")

    def _capture(self, path):
        subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={self.node}", "num-buffers=1", "!",
                        "videoconvert", "!", "pngenc", "!", "filesink", f"location={path}"],
                       env=self.env, check=True, timeout=30, capture_output=True)

    def screenshot(self, path, area=None):
        self._capture(path)
        if area:
            x, y, width, height = area
            subprocess.run(["convert", path, "-crop", f"{width}x{height}+{x}+{y}", "+repage", path], check=True)

    def changed_box(self, path):
        """The box around every pixel that differs from the empty desktop
        (whose gradient is dithered anew in each picture: small differences
        do not count)."""
        box = subprocess.run(["convert", path, self.empty, "-compose", "difference", "-composite",
                              "-colorspace", "gray", "-threshold", "8%", "-format", "%@", "info:"],
                             capture_output=True, text=True, check=True).stdout.strip()
        size, x, y = box.split("+")
        width, height = (int(v) for v in size.split("x"))
        return (int(x), int(y), width, height) if width > 1 and height > 1 else None

    def client_area(self, name):
        """The window's client area from the pixels, while it is the only
        window shown: Qt's frame has equal sides and bottom, the title bar
        on top; the client area's size as the program has it."""
        shot = os.path.join(self.runtime, "window.png")
        self._capture(shot)
        box = self.changed_box(shot)
        self.alone[name] = box
        extents = self.window_shown(name).get_component_iface().get_extents(Atspi.CoordType.WINDOW)
        side = (box[2] - extents.width) // 2
        return box[0] + side, box[1] + box[3] - side - extents.height, extents.width, extents.height

    def dialog_place(self, name):
        """Over the main window when the pixels that differ from the empty
        desktop stay within the main window's, as they were while it stood
        alone (client_area). mutter 43 knows a Wayland window as a dialog
        only through GTK's own protocol, which Qt does not speak, and puts
        it below its window: told, not checked."""
        self.wait_active(name)  # mutter activates a window once it is mapped and drawn
        shot = os.path.join(self.runtime, "dialog.png")
        self._capture(shot)
        box, main = self.changed_box(shot), self.alone.get(MAIN)
        within = main is not None and box is not None and (
            box[0] >= main[0] and box[1] >= main[1] and box[0] + box[2] <= main[0] + main[2]
            and box[1] + box[3] <= main[1] + main[3])
        return f"{'over' if within else 'beside'} the main window (all windows {box}, the main window {main})"
