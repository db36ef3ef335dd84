# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the game's windows show, read over the accessibility bus, and
recorders of the status line and the announcements in processes of
their own."""

import os
import select
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from .harness import MAIN, popen, wait_until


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


def _recorder(what, pid):
    """This module run as a recorder of the game with process id pid."""
    return [sys.executable, "-u", "-m", __name__, what, str(pid)]


def _recorder_environment():
    """The environment in which the package imports as it does here."""
    package_parent = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    paths = [package_parent] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    return dict(os.environ, PYTHONPATH=os.pathsep.join(paths))


class StatusRecorder:
    """Every text the status line shows, in order, read by a process of its
    own that does nothing else: the test may be busy typing or answering a
    dialog while a text comes and goes."""

    def __init__(self, pid):
        self.process = popen(_recorder("--record-status", pid), env=_recorder_environment(),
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
        self.process = popen(_recorder("--record-announcements", pid), env=_recorder_environment(),
                             stdout=subprocess.PIPE, text=True, bufsize=1)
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
