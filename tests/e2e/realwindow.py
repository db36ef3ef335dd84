# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Real display servers for end-to-end tests, with the game started in them,
real key events, and what the windows show read back over AT-SPI, from
outside the process:

- X11Desktop: Xvfb with the openbox window manager, as the desktop tests
  have it (tests/support/x11-session.sh), keys through xdotool;
- WaylandDesktop, KdeDesktop, GnomeDesktop: sway, KWin and mutter, headless,
  on one Wayland session base (_WaylandSession), each with its compositor's
  own way to type and to take pictures. A compositor refuses to run as
  root, or the test keeps it from doing so; tests/e2e/as-test-user.sh starts
  the test as an ordinary user.

Keys are named as in KEYS (or are letters) on every desktop, a new game and
a match are started one way (Desktop.new_game, Desktop.start), and a
scenario asks a desktop what it can tell or do (its capabilities in
Desktop), never which desktop it is.

Every step waits on a condition (a window shown or active, a text read, a
bus answering), never on a fixed sleep. A desktop removes its temporary
folders when closed.

Runs with Debian's python3 (for the AT-SPI bindings) inside dbus-run-session."""
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


# The main window's title, and the status line's text once a new game is
# ready to start.
MAIN = "Klopfomat"
READY = "Bereit zum spielen..."

failures = []
passed = 0


def check(condition, message):
    """Prints one result line; the failures decide the exit code."""
    global passed
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if condition:
        passed += 1
    else:
        failures.append(message)


def summary():
    """Prints the closing line and returns the exit code."""
    print(f"{passed} passed, {len(failures)} failed", flush=True)
    return 1 if failures else 0


def wait_until(predicate, timeout, what):
    """Polls predicate until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.02)


def _die_with_test():
    """In a child, before it runs: the kernel ends it when the test's process
    ends, however that ends (a watchdog, ctest's timeout, a crash), so that
    no display server or compositor outlives the test."""
    import ctypes
    import signal
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def popen(argv, **kwargs):
    """subprocess.Popen, for a process that must not outlive the test."""
    return subprocess.Popen(argv, preexec_fn=_die_with_test, **kwargs)


def watchdog(seconds):
    """Ends the test as a failure after seconds, with the stack of every
    thread printed first, by an exception in the main thread: its finally
    blocks still stop what it started. Give ctest's timeout some seconds
    more. A test stuck in one call for longer is ended by ctest, and its
    children with it (_die_with_test)."""
    import faulthandler
    import signal

    def expired(*_):
        faulthandler.dump_traceback(all_threads=True)
        raise TimeoutError(f"the test ran longer than its {seconds} s")
    signal.signal(signal.SIGALRM, expired)
    signal.alarm(seconds)


def succeeds(argv, env):
    return subprocess.run(argv, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


class Desktop:
    """What the tests ask of a display server. Window names are the titles."""

    kind = None

    def __init__(self):
        self.processes = []
        self.folders = []
        self.home = self._folder("klopfomat-home-")
        self.game = None
        try:
            self._start()
        except BaseException:
            self.close()  # what did start, and the folders
            raise

    def _start(self):
        """Starts the display server and what goes with it."""
        raise NotImplementedError

    def _folder(self, prefix, parent=None):
        folder = tempfile.mkdtemp(prefix=prefix, dir=parent)
        self.folders.append(folder)
        return folder

    def _spawn(self, argv, **kwargs):
        process = popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start_accessibility_bus(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_until(lambda: succeeds(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                                     "/org/a11y/bus", "org.a11y.Bus.GetAddress"], self.env),
                   10, "the accessibility bus")

    def game_env(self):
        return dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=self.home,
                    XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                    XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                    XDG_DATA_HOME=os.path.join(self.home, "data"))

    def start_game(self, binary, *arguments, env=None):
        """Starts the game and waits for its window, active. A busy machine
        may take a while to start it (it registers on the accessibility bus
        first); a game that ends instead is reported with what it said."""
        # What the game prints goes to a file: a pipe that nobody reads
        # fills, and the game then stops at its next warning (a screen
        # reader's flood of requests brings Qt's warnings).
        self.game_log = os.path.join(self._folder("klopfomat-game-"), "output.txt")
        with open(self.game_log, "wb") as output:
            self.game = popen([binary, *arguments], env=dict(self.game_env(), **(env or {})),
                                         stdout=output, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: self.game.poll() is not None or self.window_shown(MAIN), 30,
                       "the game's window")
        except AssertionError:
            raise AssertionError("the game's window did not appear within 30 s") from None
        if self.game.poll() is not None:
            raise AssertionError(f"the game ended with {self.game.returncode} before its window showed: "
                                 f"{self.game_output().decode(errors='replace')!r}")
        self.wait_active(MAIN)
        return self.game

    def game_output(self):
        """What the game printed so far."""
        with open(self.game_log, "rb") as output:
            return output.read()

    def wait_for_window(self, name, timeout=20):
        return wait_until(lambda: self.window_shown(name), timeout, f"a window named {name!r}")

    def window_gone(self, name, timeout=10):
        try:
            wait_until(lambda: not self.window_shown(name), timeout, f"{name!r} gone")
            return True
        except AssertionError:
            return False

    def wait_active(self, name, timeout=10):
        """Waits until the window named holds the keyboard; returns whether it did."""
        try:
            wait_until(lambda: self.active_window() == name, timeout, f"{name!r} active")
            return True
        except AssertionError:
            return False

    def key_to(self, name, *keys, delay_ms=12):
        """Keys for the window named, once it holds the keyboard."""
        if not self.wait_active(name):
            raise AssertionError(f"{name!r} never became active (active: {self.active_window()!r})")
        self.key(*keys, delay_ms=delay_ms)

    # The game's menus by their keys.
    MENUS = {"alt+d": "Datei", "alt+h": "Hilfe"}
    # Why this desktop's input may lose a key before the game ever sees it;
    # None where it never does. Only there is a key typed again, and only
    # when the game provably never got it.
    loses_keys = None

    def menu_command(self, window, menu_key, item_key, done, what, timeout=20):
        """A command of the game's menu for the window named: menu_key opens
        the menu (seen over AT-SPI), item_key chooses the command. Returns
        what done() returns once the command took effect, or raises naming
        what. Where the desktop's input loses keys, a key is typed again
        only while the menu shows that the game never got it (the menu did
        not open, or stayed open), with a note; once the menu closed on the
        command, the game has it, and what it does then is checked as is."""
        menu = self.MENUS[menu_key]
        ui = Accessible(self.game.pid)
        tries = 3 if self.loses_keys else 1
        for attempt in range(1, tries + 1):
            self.key_to(window, menu_key)
            if ui.wait_menu(menu, True, 3):
                break
            if attempt == tries:
                raise AssertionError(f"the menu {menu!r} did not open on {menu_key} ({what})")
            print(f"note the menu {menu!r} did not open ({self.loses_keys}): {menu_key} typed again", flush=True)
            self.key("Escape")  # leaves the menu bar, should Alt alone have reached it
        for attempt in range(1, tries + 1):
            self.key(item_key)
            if ui.wait_menu(menu, False, 3):
                break
            if attempt == tries:
                raise AssertionError(f"the menu {menu!r} stayed open after {item_key} ({what})")
            print(f"note the menu {menu!r} stayed open ({self.loses_keys}): {item_key} typed again", flush=True)
        return wait_until(done, timeout, what)

    def answer(self, window, key, done, what, timeout=5):
        """A key that answers the window named (closes it, or ends the
        program); returns whether done() came true. Where the desktop's
        input loses keys, the key is typed again while the window is still
        open and active, with a note: the game must then act on the same key,
        so a game that ignores it still fails (and the other desktops type
        it once)."""
        tries = 3 if self.loses_keys else 1
        for attempt in range(1, tries + 1):
            self.key_to(window, key)
            try:
                wait_until(done, timeout, what)
                return True
            except AssertionError:
                pass
            if attempt == tries or not (self.window_shown(window) and self.active_window() == window):
                return False
            print(f"note {window!r} still open and active after {key} ({self.loses_keys}): typed again",
                  flush=True)
        return False

    def new_game(self, ui, timeout=20):
        """A new game by the menu's keys, as a player without a mouse starts
        one: Alt+D opens "&Datei", N chooses "&Neues Spiel". Returns once the
        game is ready to start, or raises."""
        self.menu_command(MAIN, "alt+d", "n", done=lambda: ui.status() == READY, what="a new game",
                          timeout=timeout)

    def start(self, ui, focus):
        """The match started from ready, so that the focus is where it is
        named: "field", by Enter (the default button) from the field that
        holds the focus; "window", by the start button pressed, which greys
        and hands the focus to the window."""
        if focus == "field":
            self.key_to(MAIN, "Return")
        else:
            self.press_button(ui, "Let's Go!!!")

    def press_button(self, ui, name):
        """The button named, pressed: where the desktop has no pointer for
        tests, given the focus and pressed with Space."""
        Atspi.Component.grab_focus(ui.find(name).get_component_iface())
        wait_until(lambda: ui.focused() == name, 5, f"{name!r} focused")
        self.key_to(MAIN, "space")

    def close(self):
        for process in reversed(self.processes + ([self.game] if self.game else [])):
            if process.poll() is None:
                process.terminate()
        for process in self.processes + ([self.game] if self.game else []):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)

    # What a desktop can tell or do beyond the common; a scenario asks
    # these, not the desktop's kind.
    # Whether the display server gives pictures of the screen.
    screenshots = True
    # Whether the program places its windows, and a person moves them (X11).
    program_places_windows = False
    # Whether its test keyboard types any keysym, beyond KEYS (X11).
    types_any_keysym = False
    # Whether a window's title bar and border can be handed to the program
    # (decorate()).
    frame_by_choice = False

    def window_facts(self, name):
        """What the window manager made of the window named from what the
        window told it (parent, modal, the title-bar buttons it gets), as a
        dict; None where it does not tell."""
        return None

    def floating(self, name):
        """Whether the window named floats above the tiles; None where the
        desktop does not tile."""
        return None

    def dialog_place(self, name):
        """Where the dialog named opened against the main window, in words
        for a note; None where the desktop leaves that to the program."""
        return None

    # What each display server does its own way.
    def window_shown(self, name): raise NotImplementedError
    def active_window(self): raise NotImplementedError
    def activate(self, name): raise NotImplementedError
    def key(self, *keys, delay_ms=12): raise NotImplementedError
    def hold(self, key, seconds): raise NotImplementedError
    def close_request(self, name): raise NotImplementedError
    def client_area(self, name): raise NotImplementedError  # x, y, width, height on the screen
    def screenshot(self, path, area=None): raise NotImplementedError


class X11Desktop(Desktop):
    kind = "x11"
    program_places_windows = True
    types_any_keysym = True  # xdotool binds a spare key to a keysym no key types

    # Where the X server and the window manager come from, for every test
    # that runs windows on X11.
    SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "x11-session.sh")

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
KEYS = {"Return": (0xff0d, 28), "Escape": (0xff1b, 1), "Tab": (0xff09, 15), "End": (0xff57, 107),
        "Home": (0xff50, 102), "F4": (0xffc1, 62), "space": (0x20, 57),
        "alt": (0xffe9, 56), "ctrl": (0xffe3, 29), "shift": (0xffe1, 42)}
_LETTER_CODES = {letter: code for first, row in ((16, "qwertyuiop"), (30, "asdfghjkl"), (44, "zxcvbnm"))
                 for letter, code in zip(row, range(first, first + len(row)))}


def named_key(key):
    """The key as the table knows it, or a letter; anything else is a
    mistake in the test, named here rather than typed as something else."""
    if key in KEYS or key in _LETTER_CODES:
        return key
    raise ValueError(f"no key {key!r} on every desktop: add it to KEYS")


def evdev_code(key):
    key = named_key(key)
    return KEYS[key][1] if key in KEYS else _LETTER_CODES[key]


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
        return dict(super().game_env(), XDG_CURRENT_DESKTOP="KDE")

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


def rgb_rows(path):
    """A picture's size and its rows of RGB bytes."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return width, height, [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def find_inside(outer_path, inner_path):
    """Where the picture inner stands inside the picture outer: the offset
    with the most rows alike, and the inner picture's pixels (x, y) that
    differ there."""
    outer_width, outer_height, outer = rgb_rows(outer_path)
    width, height, inner = rgb_rows(inner_path)
    best, best_rows = None, -1
    for dy in range(outer_height - height + 1):
        for dx in range(outer_width - width + 1):
            rows = sum(outer[dy + y][dx * 3:(dx + width) * 3] == inner[y] for y in range(height))
            if rows > best_rows:
                best, best_rows = (dx, dy), rows
    if best is None:
        return None, [(x, y) for y in range(height) for x in range(width)]
    dx, dy = best
    differing = []
    for y in range(height):
        row = outer[dy + y][dx * 3:(dx + width) * 3]
        if row != inner[y]:
            differing += [(i // 3, y) for i in range(0, width * 3, 3) if row[i:i + 3] != inner[y][i:i + 3]]
    return best, differing


class Players:
    """The rules as the players see them: who counts with which key."""

    def __init__(self):
        self.expect = {1: "a", 2: "l"}
        self.total = {1: 0, 2: 0}

    def typed(self, key):
        for player, pair in ((1, "as"), (2, "lk")):
            if key == self.expect[player]:
                self.total[player] += 1
                self.expect[player] = pair[1] if key == pair[0] else pair[0]


# When the keys open after the countdown's last text, as the announcements
# arrive on the bus: a second by the game's timer. The bound leaves room for
# the bus's delays on a busy machine, and none for a tick that comes late
# by a whole second or more.
KEYS_OPEN_AFTER = (0.8, 1.5)


def open_keys(desktop, ui, announcements, players, key="a", total_field="Player 1: Clicks Total"):
    """Types both players' first keys two seconds before the keys open: they
    must count for nobody. Waits for the keys to open after the countdown,
    measured by the moments the game announces ("Spielbeginn in 1s", then
    "Los!"), and types one key then, once: it must count. A key counted
    before the keys open, a dropped key, or keys that open late, fail the
    check."""
    early = "Spielbeginn in 2s"
    announcements.wait_for(early, 8)
    desktop.key("a", "l")
    typed_early = time.monotonic()
    last = "Spielbeginn in 1s"
    announcements.wait_for(last, 8)
    announcements.wait_for("Los!", 5)
    after = (None if announcements.when("Los!") is None or announcements.when(last) is None
             else announcements.when("Los!") - announcements.when(last))
    check(after is not None and KEYS_OPEN_AFTER[0] <= after <= KEYS_OPEN_AFTER[1],
          f"the keys open {after if after is None else round(after, 3)} s after {last!r} "
          f"(between {KEYS_OPEN_AFTER[0]} and {KEYS_OPEN_AFTER[1]} s)")
    opened = announcements.when("Los!")
    check(opened is not None and typed_early < opened,
          f"keys typed before the keys open ({round(opened - typed_early, 3) if opened else None} s before)")
    before = ui.text(total_field)
    check(before == "0", f"no key counted before the keys open ({before})")
    desktop.key(key)
    players.typed(key)
    try:
        wait_until(lambda: ui.text(total_field) == "1", 3, "the first key counted")
        counted = True
    except AssertionError:
        counted = False
    check(counted, f"the first key after the keys open counts, typed once ({ui.text(total_field)})")


TOTALS = {1: "Player 1: Clicks Total", 2: "Player 2: Clicks Total"}


def check_totals(ui, players, what):
    """Both players' totals as the players' keys make them; the game's own
    count is taken from there on, so that one miss fails one check only."""
    def totals():
        return {player: int(ui.text(name)) for player, name in TOTALS.items()}
    try:
        wait_until(lambda: totals() == players.total, 5, "the counts")
        check(True, f"{what}: counts {players.total}")
    except AssertionError:
        check(False, f"{what}: counts {totals()}, expected {players.total}")
        players.total = totals()


def start_match(desktop, binary, focus):
    """Starts the game and a match in it, so that the focus is where it is
    named ("field": started with Enter from the field that holds it;
    "window": by the start button, which greys and hands the focus to the
    window), and types the first key as the keys open (open_keys). Returns
    the game, its Accessible and the Players with that key counted."""
    game = desktop.start_game(binary)
    ui = Accessible(game.pid)
    desktop.new_game(ui)
    announcements = AnnouncementRecorder(game.pid)
    desktop.start(ui, focus)
    players = Players()
    open_keys(desktop, ui, announcements, players)
    announcements.stop()
    where = ui.focused()
    check((where is not None and where.startswith("Player")) == (focus == "field"),
          f"match started for the focus on the {focus}: the focus is on {where!r}")
    return game, ui, players


def end_match(desktop, game, ui, what):
    """Checks that what came before fell within the match (the countdown's
    last text stands during the first second; no verdict yet), and ends the
    game."""
    check("Punkte" not in ui.status(), f"{what}: every case within the match ({ui.status()!r})")
    game.terminate()
    game.wait(timeout=10)
    desktop.game = None


def make_desktop(kind, helper=None):
    """The desktop named; KDE's takes the fake-input client as helper."""
    if kind == "kde":
        return KdeDesktop(helper)
    return {"x11": X11Desktop, "wayland": WaylandDesktop, "gnome": GnomeDesktop}[kind]()


class Accessible:
    """What the game's windows show, read over the accessibility bus: the
    game of the process given (a game that ended a moment ago may still be
    listed on the bus under the same name)."""

    def __init__(self, pid, app_name="Klopfomat", timeout=10):
        from gi.repository import GLib
        self.found = {}
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            # The library keeps the list of programs on the bus up to date
            # from the registry's signals, which wait in the main context
            # until it is run; a game started after an earlier one ended
            # was then now and then never listed (Debian 13). They are
            # handled, and the list read afresh.
            while GLib.MainContext.default().iteration(False):
                pass
            desktop = Atspi.get_desktop(0)
            desktop.clear_cache()
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == app_name and app.get_process_id() == pid:
                    self.app = app
                    return
            time.sleep(0.1)
        raise AssertionError("the game is not on the accessibility bus")

    def _walk(self, node, depth=0):
        yield node
        if depth > 12:
            return
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                yield from self._walk(child, depth + 1)

    def find(self, name, role=None):
        """The control named; looked up once, as each walk of the tree costs
        dozens of calls over the bus, slow on a busy machine."""
        key = (name, role)
        if key not in self.found:
            for node in self._walk(self.app):
                if node.get_name() == name and (role is None or node.get_role() == role):
                    self.found[key] = node
                    break
            else:
                raise AssertionError(f"nothing named {name!r}")
        return self.found[key]

    def text(self, name):
        node = self.find(name)
        text = node.get_text_iface()
        return Atspi.Text.get_text(text, 0, -1) if text else node.get_name()

    def status(self):
        if "status panel" not in self.found:
            bar = self.find("Statuszeile")
            for i in range(bar.get_child_count()):
                child = bar.get_child_at_index(i)
                if child is not None and child.get_role() == Atspi.Role.LABEL:
                    self.found["status panel"] = child
                    break
            else:
                raise AssertionError("the status line has no panel")
        return self.found["status panel"].get_name()

    def wait_for_status(self, predicate, timeout, what="the status line"):
        """The status once predicate holds for it; the last one read if it never does."""
        try:
            return wait_until(lambda: (lambda s: s if predicate(s) else None)(self.status()),
                              timeout, what)
        except AssertionError:
            return self.status()

    def focused(self):
        """The name of the control that holds the keyboard focus."""
        for node in self._walk(self.app):
            states = node.get_state_set()
            if states.contains(Atspi.StateType.FOCUSED) and node.get_role() != Atspi.Role.FRAME:
                return node.get_name()
        return None

    def top_level(self, title):
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            if child is not None and child.get_name() == title:
                return child
        raise AssertionError(f"no window {title!r}")

    @staticmethod
    def _screen_box(node):
        box = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    def extents(self, name, window=MAIN):
        """Where the control named lies in the window's client area."""
        x, y, width, height = self._screen_box(self.find(name))
        wx, wy, _, _ = self._screen_box(self.top_level(window))
        return x - wx, y - wy, width, height

    def menu_bar_height(self):
        for node in self._walk(self.app):
            if node.get_role() == Atspi.Role.MENU_BAR:
                return self._screen_box(node)[3]
        raise AssertionError("no menu bar")

    def left_edge(self, name):
        component = self.find(name).get_component_iface()
        return component.get_extents(Atspi.CoordType.SCREEN).x

    def menu(self, title):
        """The drop-down of the menu bar's menu titled."""
        key = ("menu", title)
        if key not in self.found:
            for node in self._walk(self.app):
                if node.get_role() != Atspi.Role.MENU_BAR:
                    continue
                for i in range(node.get_child_count()):
                    item = node.get_child_at_index(i)
                    if item is not None and item.get_name() == title and item.get_child_count():
                        self.found[key] = item.get_child_at_index(0)
                break
            if key not in self.found:
                raise AssertionError(f"no menu {title!r} in the menu bar")
        return self.found[key]

    def menu_open(self, title):
        popup = self.menu(title)
        popup.clear_cache()  # the state as it is now
        return popup.get_state_set().contains(Atspi.StateType.SHOWING)

    def wait_menu(self, title, open_, timeout):
        """Whether the menu titled came to be open (or closed) in time."""
        try:
            wait_until(lambda: self.menu_open(title) == open_, timeout,
                       f"the menu {title!r} {'open' if open_ else 'closed'}")
            return True
        except AssertionError:
            return False

    def description(self, name):
        return self.find(name).get_description()

    def scroll_value(self, window_title):
        """The vertical scroll bar's value in the window titled."""
        for node in self._walk(self.top_level(window_title)):
            if node.get_role() == Atspi.Role.SCROLL_BAR:
                value = node.get_value_iface()
                if value is not None and Atspi.Value.get_maximum_value(value) > 0:
                    return Atspi.Value.get_current_value(value)
        raise AssertionError(f"no scroll bar in {window_title!r}")

    def count_windows(self, title):
        return sum(1 for i in range(self.app.get_child_count())
                   if (child := self.app.get_child_at_index(i)) is not None and child.get_name() == title)


class StatusRecorder:
    """Every text the status line shows, in order, read by a process of its
    own that does nothing else: the test may be busy typing or answering a
    dialog while a text comes and goes."""

    def __init__(self, pid):
        self.process = popen([sys.executable, "-u", os.path.abspath(__file__), "--record-status",
                                         str(pid)],
                                        stdout=subprocess.PIPE, bufsize=0)
        # Up once it has read the first text (read byte by byte: nothing
        # beyond the first line may stay in a buffer).
        first = b""
        while not first.endswith(b"\n"):
            byte = os.read(self.process.stdout.fileno(), 1)
            if not byte:
                raise AssertionError("the status recorder ended")
            first += byte
        self.first = first.decode().rstrip("\n")

    def texts(self, until, timeout=5):
        """The texts seen, without repeats, up to the text until; then stops."""
        descriptor = self.process.stdout.fileno()
        data = b""
        deadline = time.monotonic() + timeout
        while until.encode() + b"\n" not in data and time.monotonic() < deadline:
            ready, _, _ = select.select([descriptor], [], [], 0.1)
            if ready:
                chunk = os.read(descriptor, 65536)
                if not chunk:
                    break
                data += chunk
        self.process.terminate()
        self.process.wait(timeout=10)
        return [self.first] + data.decode().splitlines()


class AnnouncementRecorder:
    """What the game announces to a screen reader, as it arrives on the
    accessibility bus: each notification of the game's process that shows,
    as "ROLE EVENT: TEXT" lines, read by a process of its own (listening
    needs a main loop)."""

    def __init__(self, pid):
        self.process = popen([sys.executable, "-u", os.path.abspath(__file__), "--record-announcements",
                                         str(pid)], stdout=subprocess.PIPE, text=True, bufsize=1)
        if self.process.stdout.readline().strip() != "listening":
            raise AssertionError("the announcement recorder did not start")
        self.lines = []  # "ROLE EVENT: TEXT"
        self.times = []  # when each arrived, on the clock of time.monotonic()

        def read():
            for line in iter(self.process.stdout.readline, ""):
                when, line = line.rstrip("\n").split(" ", 1)
                self.times.append(float(when))
                self.lines.append(line)
        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()

    def texts(self):
        return [line.split(": ", 1)[1] for line in list(self.lines)]

    def when(self, text):
        """When text was first announced; None if not yet."""
        texts = self.texts()
        return self.times[texts.index(text)] if text in texts else None

    def wait_for(self, text, timeout):
        try:
            wait_until(lambda: text in self.texts(), timeout, f"{text!r} announced")
        except AssertionError:
            pass
        return list(self.lines)

    def stop(self):
        # Its main loop is GLib's, which a Python signal handler never
        # interrupts.
        self.process.kill()
        self.process.wait(timeout=10)


def _record_announcements(pid):
    from gi.repository import GLib

    def shown(event):
        source = event.source
        try:
            if source is None or source.get_process_id() != pid or not event.detail1:
                return
            if source.get_role() != Atspi.Role.NOTIFICATION:
                return
            source.clear_cache()  # the name as it is now
            # CLOCK_MONOTONIC is one clock for every process of the machine.
            print(f"{time.monotonic():.4f} {source.get_role_name()} {event.type}: {source.get_name()}", flush=True)
        except GLib.Error:
            pass  # an object gone meanwhile
    listener = Atspi.EventListener.new(shown)
    listener.register("object:state-changed:showing")
    print("listening", flush=True)
    Atspi.event_main()


def _record_status(pid):
    ui = Accessible(pid)
    last = None
    while True:
        status = ui.status()
        if status != last:
            print(status, flush=True)
            last = status
        time.sleep(0.01)


if __name__ == "__main__" and sys.argv[1:2] == ["--record-announcements"]:
    _record_announcements(int(sys.argv[2]))

if __name__ == "__main__" and sys.argv[1:2] == ["--record-status"]:
    import signal
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    _record_status(int(sys.argv[2]))
