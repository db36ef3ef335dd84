# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every desktop offers a scenario: the base class."""

import os
import shutil
import subprocess
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from .accessible import Accessible
from .harness import MAIN, popen, READY, succeeds, wait_until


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
