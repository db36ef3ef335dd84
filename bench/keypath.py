#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The keystroke path through a desktop with an input method running, against
the same path without one, in one run: the real game in a real X server
(Xvfb, openbox), each key pressed through the X server's test extension and
timed until the player's total field shows its new count on the
accessibility bus. Rounds alternate without an input method, with IBus
(libpinyin, native mode) and with fcitx5 (anthy, native mode), so that the
machine's own drift touches all three alike.

    bench/keypath.py BINARY [--keys N]   (N keys per arm, 200 by default)

Run under dbus-run-session; prints each arm's median and 95th percentile and
its ratio to the arm without an input method."""
import ctypes
import os
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import realwindow  # noqa: E402
from realwindow import TOTALS, X11Desktop, popen, start_match  # noqa: E402
from tst_inputmethods import Fcitx5, IBus  # noqa: E402

ROUNDS = 4  # per arm


class Keyboard:
    """Key presses through XTEST, sent the moment they are timed."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open {display}")

    def press(self, letter):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(letter.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)


class FieldWatch:
    """The total fields' texts as they change on the accessibility bus, read
    by a process of its own (listening needs a main loop)."""

    def __init__(self, pid):
        self.process = popen([sys.executable, "-u", os.path.abspath(__file__), "--watch", str(pid)],
                             stdout=subprocess.PIPE, text=True, bufsize=1)
        if self.process.stdout.readline().strip() != "listening":
            raise RuntimeError("the field watch did not start")
        self.seen = []  # (when, field, text)
        self.changed = threading.Condition()

        def read():
            for line in iter(self.process.stdout.readline, ""):
                when, field, text = line.rstrip("\n").split("\t")
                with self.changed:
                    self.seen.append((float(when), field, text))
                    self.changed.notify_all()
        threading.Thread(target=read, daemon=True).start()

    def wait(self, field, text, after, timeout=5):
        """When field first showed text after the moment given."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for when, name, shown in self.seen:
                    if name == field and shown == text and when >= after:
                        return when
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"{field} never showed {text}")
                self.changed.wait(left)

    def stop(self):
        self.process.kill()
        self.process.wait(timeout=10)


def watch(pid):
    from gi.repository import GLib
    Atspi = realwindow.Atspi

    def changed(event):
        source = event.source
        try:
            if source is None or source.get_process_id() != pid or source.get_name() not in TOTALS.values():
                return
            shown = Atspi.Text.get_text(source, 0, Atspi.Text.get_character_count(source))
            # CLOCK_MONOTONIC is one clock for every process of the machine.
            print(f"{time.monotonic():.6f}\t{source.get_name()}\t{shown}", flush=True)
        except GLib.Error:
            pass
    listener = Atspi.EventListener.new(changed)
    listener.register("object:text-changed:insert")
    print("listening", flush=True)
    Atspi.event_main()


def one_round(desktop, binary, keys):
    """One match: the latencies of keys alternating between the players, in ms."""
    game, ui, players = start_match(desktop, binary, "field")
    fields = FieldWatch(game.pid)
    keyboard = Keyboard(desktop.display)
    latencies = []
    try:
        for n in range(keys):
            player = 1 + n % 2
            letter = players.expect[player]
            players.typed(letter)
            time.sleep(0.005)  # the game idle again, as between a player's keys
            sent = time.monotonic()
            keyboard.press(letter)
            latencies.append((fields.wait(TOTALS[player], str(players.total[player]), sent) - sent) * 1000)
    finally:
        fields.stop()
        game.terminate()
        game.wait(timeout=10)
        desktop.game = None
    return latencies


def main(binary, keys):
    desktop = X11Desktop()
    arms = {"no input method": None, "IBus, libpinyin": (IBus, "libpinyin"), "fcitx5, anthy": (Fcitx5, "anthy")}
    measured = {arm: [] for arm in arms}
    try:
        for _ in range(ROUNDS):
            for arm, method in arms.items():
                original = desktop.game_env
                running = None
                if method:
                    running = method[0](desktop, method[1])
                    running.start()
                    desktop.game_env = lambda: dict(original(), **running.game_env())
                try:
                    measured[arm] += one_round(desktop, binary, keys // ROUNDS)
                finally:
                    desktop.game_env = original
                    if running and running.daemon.poll() is None:
                        running.kill()
    finally:
        desktop.close()
    base = statistics.median(measured["no input method"])
    print(f"{'key to the field, ms':<22} {'median':>8} {'p95':>8} {'ratio':>8}")
    for arm, values in measured.items():
        p95 = statistics.quantiles(values, n=20)[-1]
        print(f"{arm:<22} {statistics.median(values):8.2f} {p95:8.2f} {statistics.median(values) / base:7.2f}x")
    return 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--watch"]:
        watch(int(sys.argv[2]))
    else:
        count = int(sys.argv[sys.argv.index("--keys") + 1]) if "--keys" in sys.argv else 200
        sys.exit(main(sys.argv[1], count))
