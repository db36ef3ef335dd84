# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Wayland session base, and sway on it (wtype, grim)."""

import json
import os
import subprocess
import tempfile
import time

from .desktop import Desktop
from .harness import popen, succeeds, wait_until
from .keys import named_key


class _WaylandSession(Desktop):
    """What the desktops below share: a runtime folder of their own (short
    enough for Unix sockets below a deep build folder), the game on Qt's
    Wayland plugin, and a D-Bus connection of the test's own."""

    # The compositor's Wayland socket in the runtime folder; None: the
    # first it makes (sway takes no name).
    socket_name = "klopfomat-0"

    def _runtime(self):
        if os.geteuid() == 0:
            raise RuntimeError(f"{self.kind} runs as an ordinary user: start the test through as-test-user.sh")
        short = None if len(tempfile.gettempdir()) <= 40 else "/tmp"
        self.runtime = self._folder("klopfomat-runtime-", short)
        os.chmod(self.runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_STYLE_OVERRIDE",
                                 "SWAYSOCK", "XDG_CURRENT_DESKTOP")}
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.log_path = os.path.join(self.runtime, "compositor.log")
        self.log = open(self.log_path, "w")

    def _spawn_logged(self, argv, env=None):
        process = popen(argv, env=env or self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def _socket(self):
        if self.socket_name:
            return self.socket_name if os.path.exists(os.path.join(self.runtime, self.socket_name)) else None
        return next((name for name in os.listdir(self.runtime)
                     if name.startswith("wayland-") and not name.endswith(".lock")), None)

    def _wait_for_socket(self, compositor):
        wait_until(lambda: compositor.poll() is not None or self._socket(), 20, f"{self.kind}'s Wayland socket")
        if compositor.poll() is not None:
            raise RuntimeError(f"{self.kind} ended at start: {self.said()}")
        self.env["WAYLAND_DISPLAY"] = self._socket()

    def said(self):
        self.log.flush()
        with open(self.log_path, errors="replace") as log:
            return log.read()[-3000:]

    def _bus(self):
        from gi.repository import Gio
        if not hasattr(self, "bus"):
            self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        return self.bus

    def _call(self, name, path, interface, method, arguments=None, reply=None, fds=None):
        from gi.repository import GLib
        bus = self._bus()
        reply_type = GLib.VariantType(reply) if reply else None
        if fds is not None:
            result, _ = bus.call_with_unix_fd_list_sync(name, path, interface, method, arguments, reply_type, 0,
                                                        10000, fds, None)
        else:
            result = bus.call_sync(name, path, interface, method, arguments, reply_type, 0, 10000, None)
        return result.unpack() if result is not None else None

    def _name_owned(self, name):
        from gi.repository import GLib
        try:
            return self._call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "NameHasOwner", GLib.Variant("(s)", (name,)), "(b)")[0]
        except Exception:
            return False

    def game_env(self):
        return dict(super().game_env(), QT_QPA_PLATFORM="wayland")

    # Keys one press and release at a time, through _press(key, pressed)
    # of each compositor's own input interface; a capital letter is typed
    # with Shift, and "alt+h" holds Alt around h.
    def key(self, *keys, delay_ms=12):
        for key in keys:
            parts = key.split("+")
            modifiers, main = parts[:-1], parts[-1]
            if len(main) == 1 and main.isupper():
                modifiers, main = modifiers + ["shift"], main.lower()
            for modifier in modifiers:
                self._press(modifier, True)
            self._press(main, True)
            self._press(main, False)
            for modifier in reversed(modifiers):
                self._press(modifier, False)
            time.sleep(delay_ms / 1000)  # the typing speed

    def hold(self, key, seconds):
        self._press(key, True)
        time.sleep(seconds)  # how long the key is held: the scenario itself
        self._press(key, False)

    def close(self):
        super().close()
        if hasattr(self, "log"):
            self.log.close()


class WaylandDesktop(_WaylandSession):
    """sway, headless; keys typed through a virtual keyboard (wtype),
    screenshots through grim. A second virtual keyboard is held for the
    whole session: a window that gets the focus while the seat has no
    keyboard never receives keys typed later."""

    kind = "wayland"
    app_id = "org.example.klopfomat"
    socket_name = None
    frame_by_choice = True  # sway's "border csd"

    def _start(self):
        self._runtime()
        config = os.path.join(self.runtime, "sway.config")
        with open(config, "w") as file:
            file.write("output HEADLESS-1 resolution 1280x800\n"
                       "default_border normal\n"
                       "input type:keyboard repeat_delay 660\n"
                       "input type:keyboard repeat_rate 25\n")
        self.env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        compositor = self._spawn_logged(["sway", "-c", config])
        self._wait_for_socket(compositor)
        ipc = wait_until(lambda: next((os.path.join(self.runtime, name) for name in os.listdir(self.runtime)
                                       if name.startswith("sway-ipc.")), None), 10, "sway's IPC socket")
        self.env["SWAYSOCK"] = ipc
        wait_until(lambda: succeeds(["swaymsg", "-t", "get_version"], self.env), 10, "sway answering")
        self._spawn(["wtype", "-s", "3600000", "-k", "F24"])  # the held keyboard
        wait_until(lambda: "keyboard" in self._swaymsg("get_inputs"), 10, "the virtual keyboard")
        self._start_accessibility_bus()

    def _swaymsg(self, *args):
        return subprocess.run(["swaymsg", "-t", *args], env=self.env, capture_output=True,
                              text=True).stdout

    def _command(self, command):
        subprocess.run(["swaymsg", command], env=self.env, check=True, capture_output=True)

    def windows(self):
        """The game's windows in sway's tree: name, node, whether floating."""
        found = []

        def walk(node, floating=False):
            if node.get("app_id") == self.app_id or (node.get("name") and node.get("pid") == (
                    self.game.pid if self.game else None)):
                found.append((node.get("name"), node, floating))
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)
        text = self._swaymsg("get_tree")
        if text:
            walk(json.loads(text))
        return found

    def node(self, name):
        return next((node for title, node, _ in self.windows() if title == name), None)

    def floating(self, name):
        # sway tiles: a window it does not list floats nowhere.
        return any(floating for title, _, floating in self.windows() if title == name)

    def window_shown(self, name):
        node = self.node(name)
        return node if node and node.get("visible", True) else None

    def active_window(self):
        return next((title for title, node, _ in self.windows() if node.get("focused")), None)

    def activate(self, name):
        self._command(f'[title="^{name}$"] focus')

    @staticmethod
    def _wtype_arguments(keys):
        """Runs of plain characters become one text (wtype puts a blank
        between text arguments, and looks key names up without case); other
        keys go by name, with their modifiers pressed around them."""
        arguments, text = [], ""
        for key in keys:
            # wtype gives each key of its keymap one level only, so Shift
            # held around a letter still types the small letter; a real
            # keyboard's Shift+a types the capital, which is typed as text.
            if len(key) == 7 and key.startswith("shift+") and key[-1].islower():
                key = key[-1].upper()
            if len(key) == 1:
                named_key(key.lower())  # a letter, or a mistake named
                text += key
                continue
            if text:
                arguments.append(text)
                text = ""
            parts = key.split("+")
            modifiers, main = parts[:-1], parts[-1]
            for modifier in modifiers:
                arguments += ["-M", named_key(modifier)]
            arguments += ["-k", named_key(main)]
            for modifier in reversed(modifiers):
                arguments += ["-m", modifier]
        if text:
            arguments.append(text)
        return arguments

    def key(self, *keys, delay_ms=12):
        subprocess.run(["wtype", "-d", str(delay_ms), *self._wtype_arguments(keys)],
                       env=self.env, check=True, capture_output=True)

    def hold(self, key, seconds):
        # Pressed, held, released within one virtual keyboard; the repeats
        # are made by the program from the compositor's repeat settings.
        key = named_key(key)
        subprocess.run(["wtype", "-P", key, "-s", str(int(seconds * 1000)), "-p", key],
                       env=self.env, check=True, capture_output=True)

    def close_request(self, name):
        # What the close box sends: the toplevel's close event.
        self._command(f'[title="^{name}$"] kill')

    def client_area(self, name):
        node = self.node(name)
        rect, window = node["rect"], node["window_rect"]
        return rect["x"] + window["x"], rect["y"] + window["y"], window["width"], window["height"]

    def decorate(self, name, by_program):
        """Hands the window's title bar and border to the program (Qt then
        draws its own, as on a desktop without server-side decorations) or
        back to sway; returns the window's area on the screen once sway has
        it, with the program's frame if it draws one."""
        before = self.client_area(name)
        self._command(f'[title="^{name}$"] border {"csd" if by_program else "normal"}')
        return wait_until(lambda: (lambda area: area if area != before else None)(self.client_area(name)),
                          10, f"{name!r} {'with' if by_program else 'without'} the program's frame")

    def screenshot(self, path, area=None):
        argv = ["grim"]
        if area:
            x, y, width, height = area
            argv += ["-g", f"{x},{y} {width}x{height}"]
        subprocess.run(argv + [path], env=self.env, check=True, capture_output=True)
