# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""KDE Plasma's KWin, headless: fake-input protocol, ScreenShot2, scripts."""

import json
import os
import shutil
import subprocess
import threading

from .harness import popen, wait_until
from .keys import evdev_code
from .wayland import _WaylandSession


class KdeDesktop(_WaylandSession):
    """KDE Plasma's compositor, KWin, with its virtual backend. Keys and the
    pointer through KWin's fake-input protocol (a small client built with
    the tests), screenshots through its ScreenShot2 interface, the windows'
    places and properties from KWin scripts, which print to KWin's log."""

    kind = "kde"

    def __init__(self, fake_input):
        self.fake_input = fake_input
        super().__init__()

    def _start(self):
        self._runtime()
        # Debian's binary carries a file capability that this sandbox
        # refuses; a copy without it runs. KWin loads its own platform only
        # into a program whose name ends in kwin_wayland.
        kwin = os.path.join(self._folder("klopfomat-kwin-"), "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), kwin)
        # Fake input and screenshots for any client of the session.
        self.env.update(KWIN_WAYLAND_NO_PERMISSION_CHECKS="1", KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1",
                        QT_LOGGING_RULES="kwin_scripting.debug=true")
        # Plasma 5 knows activities, which a test has no use for; Plasma 6
        # has no such option.
        options = subprocess.run([kwin, "--help"], env=self.env, capture_output=True, text=True).stdout
        # KWin's major version ("kwin 5.27.5", "kwin_wayland 6.3.6") is Plasma's.
        version = subprocess.run([kwin, "--version"], env=self.env, capture_output=True, text=True).stdout.split()
        self.plasma_major = version[-1].split(".")[0] if version else ""
        compositor = self._spawn_logged([kwin, "--virtual", "--width", "1280", "--height", "1024",
                                         "--socket", self.socket_name, "--no-lockscreen"]
                                        + [option for option in ("--no-kactivities", "--no-global-shortcuts")
                                           if option in options])
        self._wait_for_socket(compositor)
        wait_until(lambda: self._name_owned("org.kde.KWin"), 20, "KWin on the session bus")
        self.input = popen([self.fake_input], env=self.env,
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.processes.append(self.input)
        if self.input.stdout.readline().strip() != "ready":
            raise RuntimeError("the fake-input client did not start")
        self.scripts = 0
        # KWin 6 takes screenshots only when it composites with OpenGL,
        # which its virtual backend does only with a GPU's render node.
        self.screenshots = self._name_owned("org.kde.KWin") and self._has_screenshots()
        self._start_accessibility_bus()

    def game_env(self):
        # As a Plasma session names itself to the programs it starts.
        return dict(super().game_env(), XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION=self.plasma_major)

    def _send(self, command):
        self.input.stdin.write(command + "\n")
        if self.input.stdout.readline().strip() != "ok":
            raise AssertionError(f"the fake-input client refused {command!r}")

    def script(self, body):
        """Runs a KWin script; the lines it prints, in order."""
        from gi.repository import GLib
        self.scripts += 1
        marker = f"klopfomat-{self.scripts}"
        path = os.path.join(self.runtime, marker + ".js")
        with open(path, "w") as file:
            file.write(f'function say(text) {{ print("{marker} " + text); }}\n{body}\nsay("end");\n')
        self._call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                   GLib.Variant("(ss)", (path, marker)), "(i)")
        self._call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start")
        prefix = f"js: {marker} "
        lines = wait_until(lambda: (lambda found: found if f"{prefix}end" in found else None)(
            [line for line in self.said().splitlines() if line.startswith(prefix)]), 10, "a KWin script")
        self._call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                   GLib.Variant("(s)", (marker,)), "(b)")
        return [line[len(prefix):] for line in lines[:-1]]

    # The windows' list: Plasma 6's name, then Plasma 5's.
    _ALL = "var all = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"

    _FACTS = ("caption", "active", "transient", "modal", "closeable", "minimizable", "maximizable",
              "resizeable", "minimized")

    def windows(self):
        """The windows KWin manages, each with its facts and places."""
        body = (self._ALL
                + "for (var i = 0; i < all.length; i++) { var c = all[i]; var f = c.frameGeometry;"
                " var g = c.bufferGeometry; say(JSON.stringify({"
                + ", ".join(f"{fact}: c.{fact}" for fact in self._FACTS)
                + ", parent: c.transientFor ? c.transientFor.caption : null,"
                  " frame: [f.x, f.y, f.width, f.height], client: [g.x, g.y, g.width, g.height]})); }")
        return [json.loads(line) for line in self.script(body)]

    def window(self, name):
        return next((w for w in self.windows() if w["caption"] == name), None)

    def window_facts(self, name):
        return self.window(name) or {}

    def window_shown(self, name):
        window = self.window(name)
        return window if window and not window["minimized"] else None

    def active_window(self):
        return next((w["caption"] for w in self.windows() if w["active"]), None)

    def _with_window(self, name, action):
        self.script(self._ALL
                    + f"for (var i = 0; i < all.length; i++) if (all[i].caption == {json.dumps(name)}) {{ {action} }}")

    def activate(self, name):
        self._with_window(name, "if ('activeWindow' in workspace) workspace.activeWindow = all[i];"
                                " else workspace.activeClient = all[i];")

    def close_request(self, name):
        """A click on the close box of KWin's title bar (Breeze: the last
        button at the right end), as a person closes the window."""
        window = self.window(name)
        x, y, width, _ = window["frame"]
        title = window["client"][1] - y
        self.click(x + width - title // 2, y + title // 2)

    def click(self, x, y):
        self._send(f"motion {x} {y}")
        self._send("button 272 1")  # BTN_LEFT
        self._send("button 272 0")

    def _press(self, key, pressed):
        self._send(f"key {evdev_code(key)} {1 if pressed else 0}")

    def client_area(self, name):
        # The surface's place: KWin draws the title bar around it.
        return tuple(self.window(name)["client"])

    def _has_screenshots(self):
        from gi.repository import GLib
        try:
            self._call("org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.freedesktop.DBus.Properties", "Get",
                       GLib.Variant("(ss)", ("org.kde.KWin.ScreenShot2", "Version")), "(v)")
            return True
        except GLib.Error as error:
            print(f"note KWin takes no screenshots here: {error.message}", flush=True)
            return False

    def screenshot(self, path, area=None):
        from gi.repository import Gio, GLib
        read_end, write_end = os.pipe()
        fds = Gio.UnixFDList.new()
        fds.append(write_end)
        os.close(write_end)
        chunks = []
        # KWin writes the pixels from a thread of its own once it has
        # answered; the pipe is read meanwhile, so that it never fills.
        reader = threading.Thread(target=lambda: chunks.extend(iter(lambda: os.read(read_end, 1 << 20), b"")),
                                  daemon=True)
        reader.start()
        try:
            picture = self._call("org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                                 "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, 0)), "(a{sv})", fds)[0]
        finally:
            fds = None  # closes the test's copy of the write end
        reader.join(timeout=20)
        os.close(read_end)
        width, height, stride = picture["width"], picture["height"], picture["stride"]
        data = b"".join(chunks)
        rows = b"".join(data[y * stride:y * stride + width * 4] for y in range(height))
        # QImage's 32-bit formats, in memory on a little-endian machine
        argv = ["convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-"]
        if area:
            x, y, w, h = area
            argv += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        subprocess.run(argv + ["-alpha", "off", path], input=rows, check=True)
