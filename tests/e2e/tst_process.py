# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""How the process starts and ends: without a display it says so in one
line and exits with 1; arguments change nothing; SIGTERM and SIGHUP in the
middle of a match end it at once with exit code 0, without the close
confirmation, and so they do with the question, the info box or a menu
open."""
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from realwindow import MAIN, Accessible, X11Desktop, check, popen, summary  # noqa: E402

def no_display(binary):
    """Without a display, without a compositor listening, without the
    platform asked for: one clear line and exit code 1."""
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    with tempfile.TemporaryDirectory(prefix="klopfomat-runtime-") as runtime:
        os.chmod(runtime, 0o700)
        cases = [
            ("no display", {}, "neither WAYLAND_DISPLAY nor DISPLAY"),
            ("no compositor", {"WAYLAND_DISPLAY": "klopfomat-nobody", "XDG_RUNTIME_DIR": runtime},
             "WAYLAND_DISPLAY=klopfomat-nobody"),
            ("Wayland forced, no compositor",
             {"WAYLAND_DISPLAY": "klopfomat-nobody", "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "wayland"},
             "WAYLAND_DISPLAY=klopfomat-nobody"),
            ("platform not installed", {"QT_QPA_PLATFORM": "klopfomat-nowhere"},
             'display platform "klopfomat-nowhere" is not installed'),
        ]
        for name, extra, says in cases:
            result = subprocess.run([binary], env=dict(base, **extra), capture_output=True, text=True,
                                    timeout=20)
            lines = result.stderr.splitlines()
            check(result.returncode == 1, f"{name}: exit code 1 ({result.returncode})")
            check(len(lines) == 1 and says in lines[0], f"{name}: one clear line {lines}")


def terminated_mid_match(desktop, binary, signum, wait_for):
    game = desktop.start_game(binary)
    ui = Accessible(game.pid)
    desktop.new_game(ui)
    desktop.start(ui, "field")
    deadline = time.monotonic() + 10
    while not ui.status().startswith(wait_for) and time.monotonic() < deadline:
        time.sleep(0.02)
    check(ui.status().startswith(wait_for), f"{signum.name}: reached {wait_for!r}")
    sent = time.monotonic()
    game.send_signal(signum)
    code = game.wait(timeout=5)
    took_ms = (time.monotonic() - sent) * 1000
    print(f"     {signum.name} to exit: {took_ms:.1f} ms", flush=True)
    check(code == 0, f"{signum.name}: exit code 0 ({code})")
    check(took_ms < 2000, f"{signum.name}: ends at once")
    found = subprocess.run(["xdotool", "search", "--name", "^Bestätigung$"], env=desktop.env,
                           capture_output=True, text=True).stdout.strip()
    check(not found, f"{signum.name}: no confirmation asked")


def open_window(desktop, ui, what):
    if what == "the question":
        desktop.menu_command(MAIN, "alt+d", "b", done=lambda: desktop.window_shown("Bestätigung"),
                             what="the close question")
    elif what == "the info box":
        desktop.menu_command(MAIN, "alt+h", "i", done=lambda: desktop.window_shown("Info"),
                             what="the info box")
    elif what == "a menu":
        desktop.key_to(MAIN, "alt+d")
        check(ui.wait_menu("Datei", True, 5), f"{what}: the menu open")


def ended(game, since, how, what):
    """Checks that the game ends with exit code 0 within two seconds."""
    try:
        code = game.wait(timeout=5)
    except subprocess.TimeoutExpired:
        game.kill()
        code = game.wait()
    took_ms = (time.monotonic() - since) * 1000
    print(f"     {how} with {what} open, to exit: {took_ms:.1f} ms", flush=True)
    check(code == 0 and took_ms < 2000, f"{how} with {what} open: exit code 0 at once ({code})")


def terminated_with_window_open(desktop, binary, signum, what):
    """A terminating signal ends the game whatever window is open: a dialog
    that would refuse a close must not keep it alive."""
    game = desktop.start_game(binary)
    open_window(desktop, Accessible(game.pid), what)
    sent = time.monotonic()
    game.send_signal(signum)
    ended(game, sent, signum.name, what)


class SessionManager:
    """The tests' own XSMP session manager (xsmp/session-manager.c): it
    tells the game's session the end, as logging off does."""

    def __init__(self, binary, env):
        self.process = popen([binary], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.address = self.next_line(10)

    def next_line(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        return self.process.stdout.readline().strip() if ready else None

    def end_session(self):
        self.process.stdin.write("end\n")
        self.process.stdin.flush()

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def session_ends_with_window_open(desktop, binary, manager_binary, what):
    """The session manager's end of the session ends the game at once,
    without the close question, whatever window is open."""
    manager = SessionManager(manager_binary, desktop.env)
    try:
        check(bool(manager.address), f"the session manager listens ({manager.address!r})")
        game = desktop.start_game(binary, env={"SESSION_MANAGER": manager.address})
        check(manager.next_line(10) == "registered", f"session's end with {what}: the game joined the session")
        open_window(desktop, Accessible(game.pid), what)
        sent = time.monotonic()
        manager.end_session()
        ended(game, sent, "the session's end", what)
    finally:
        manager.close()


def arguments_ignored(desktop, binary):
    """The game takes no command line: Qt's own options do nothing either."""
    game = desktop.start_game(binary, "-reverse", "-style", "windows",
                              "-stylesheet", "/nonexistent.qss", "extra")
    ui = Accessible(game.pid)
    check(ui.status() == "Starte im Menu [Datei] neues Spiel...", "arguments: the usual start")
    check(ui.left_edge("Datei") < ui.left_edge("Hilfe"),
          "arguments: -reverse leaves the menu left to right")
    game.send_signal(signal.SIGTERM)
    check(game.wait(timeout=5) == 0, "arguments: ends as usual")
    check(b"stylesheet" not in desktop.game_output(), "arguments: no style sheet read")


def main(binary, manager_binary):
    no_display(binary)
    # One desktop for both: the accessibility client binds to one bus.
    desktop = X11Desktop()
    try:
        arguments_ignored(desktop, binary)
        terminated_mid_match(desktop, binary, signal.SIGTERM, "Spielzeit -")
        terminated_mid_match(desktop, binary, signal.SIGHUP, "Spielbeginn in ")
        for what in ("nothing", "the question", "the info box", "a menu"):
            for signum in (signal.SIGTERM, signal.SIGHUP):
                terminated_with_window_open(desktop, binary, signum, what)
            session_ends_with_window_open(desktop, binary, manager_binary, what)
    finally:
        desktop.close()
    return summary()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
