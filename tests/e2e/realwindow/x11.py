# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""X11: Xvfb with the openbox window manager, keys through xdotool."""

import os
import subprocess
import time

from .desktop import Desktop
from .harness import popen


class X11Desktop(Desktop):
    kind = "x11"
    program_places_windows = True
    types_any_keysym = True  # xdotool binds a spare key to a keysym no key types

    # Where the X server and the window manager come from, for every test
    # that runs windows on X11.
    SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support", "x11-session.sh")

    def _start(self):
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "QT_QPA_PLATFORM", "QT_STYLE_OVERRIDE", "WAYLAND_DISPLAY")}
        # What goes wrong there goes to the test's output.
        session = popen([self.SESSION, "--serve"], env=dict(self.env, KLOPFOMAT_XVFB_SCREEN="1024x768x24"),
                        stdout=subprocess.PIPE, text=True)
        self.processes.append(session)
        self.display = session.stdout.readline().strip()
        if not self.display:
            raise RuntimeError(f"no X server with a window manager (exit code {session.wait()})")
        self.env["DISPLAY"] = self.display
        self._start_accessibility_bus()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def _window_id(self, name):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                                env=self.env, capture_output=True, text=True)
        return result.stdout.split()[0] if result.stdout.strip() else None

    def window_shown(self, name):
        return self._window_id(name)

    def active_window(self):
        result = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], env=self.env,
                                capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else None

    def activate(self, name):
        self.xdotool("windowactivate", self._window_id(name))

    def key(self, *keys, delay_ms=12):
        self.xdotool("key", "--clearmodifiers", "--delay", str(delay_ms), *keys)

    def press_button(self, ui, name):
        # Clicked with the pointer: X11 alone tells where a control lies on
        # the screen.
        x, y, width, height = ui._screen_box(ui.find(name))
        self.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")

    def hold(self, key, seconds):
        self.xdotool("keydown", key)
        time.sleep(seconds)  # how long the key is held: the scenario itself
        self.xdotool("keyup", key)

    def close_request(self, name):
        # What the close box does: openbox's Close sends WM_DELETE_WINDOW.
        self.key_to(name, "alt+F4")

    def client_area(self, name):
        info = subprocess.run(["xwininfo", "-id", self._window_id(name)], env=self.env,
                              capture_output=True, text=True, check=True).stdout
        value = {line.split(":")[0].strip(): line.split(":")[1].strip()
                 for line in info.splitlines() if ":" in line}
        return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
                int(value["Width"]), int(value["Height"]))

    def frame_area(self, name):
        """The window with the frame the window manager put around it."""
        x, y, width, height = self.client_area(name)
        extents = subprocess.run(["xprop", "-id", self._window_id(name), "_NET_FRAME_EXTENTS"], env=self.env,
                                 capture_output=True, text=True).stdout
        if "=" not in extents:
            return None
        left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
        return x - left, y - top, width + left + right, height + top + bottom

    def screen_size(self):
        width, height = self.xdotool("getdisplaygeometry").split()
        return int(width), int(height)

    def move_window(self, name, x, y):
        """Moves the window as the window manager does for a person who drags it."""
        self.xdotool("windowmove", self._window_id(name), str(x), str(y))

    def screenshot(self, path, area=None):
        argv = ["import", "-display", self.display, "-window", "root"]
        if area:
            x, y, width, height = area
            argv += ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
        subprocess.run(argv + [path], env=self.env, check=True)


# The keys the tests type on every desktop: the letters (and capitals,
# typed with Shift), and these, by their X keysym names (which xdotool and
# wtype take), each with its keysym (mutter's remote desktop) and its evdev
# code with the us layout (KWin's fake input). Only X11 types other keys.
