# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The input methods players run, really running: on X11, IBus with its
Chinese engine in its native (pinyin) mode and with its English engine, and
fcitx5 with its Japanese engine in its native (hiragana) mode; on GNOME's
compositor, IBus with its Chinese engine. The game loads Qt's plugin for
each, as a desktop session makes it. During a match every key reaches the
game before the input method: exact counts with the focus on a field and on
the window, a held key counting once, nothing composed of a dead key or
Compose (on X11), and the input method's daemon killed in the middle of the
match costing no key."""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from realwindow import (check, check_totals, end_match, make_desktop, popen, start_match, summary,  # noqa: E402
                        wait_until, watchdog)

# ibus-anthy's and fcitx5's helpers are Python or look programs up on PATH:
# the system's own only.
DAEMON_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"


class InputMethod:
    """One input method's daemon, started for the desktop's session bus and
    the game's home, with the engine named active."""

    module = None  # QT_IM_MODULE
    plugin = None  # Qt's plugin library, as the game maps it

    def __init__(self, desktop, engine):
        self.desktop = desktop
        self.engine = engine
        self.env = dict(desktop.game_env(), PATH=DAEMON_PATH)
        self.daemon = None

    def game_env(self):
        return {"QT_IM_MODULE": self.module, "XMODIFIERS": f"@im={self.module}"}

    def spawn(self, *argv):
        """The daemon, its output kept in the game's home for a person."""
        with open(os.path.join(self.env["HOME"], f"{argv[0]}.log"), "ab") as log:
            self.daemon = popen(list(argv), env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.desktop.processes.append(self.daemon)

    def run(self, *argv):
        """What the command printed; None if it did not answer within 10 s
        (on a busy machine the daemon may not yet): the callers ask again,
        within their own limits."""
        try:
            return subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=10).stdout.strip()
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        """Ends the daemon at once, as a crash does."""
        self.daemon.send_signal(signal.SIGKILL)
        self.daemon.wait(timeout=10)

    def __str__(self):
        return f"{self.module} {self.engine}"


class IBus(InputMethod):
    module = "ibus"
    plugin = "libibusplatforminputcontextplugin.so"

    def start(self):
        # Without a panel, which would need a desktop shell.
        self.spawn("ibus-daemon", "--replace", "--panel=disable")
        def answering():
            try:
                return "Not connected" not in subprocess.run(["ibus", "engine"], env=self.env, capture_output=True,
                                                             text=True, timeout=10).stderr
            except subprocess.TimeoutExpired:
                return False
        wait_until(lambda: self.daemon.poll() is not None or answering(), 30, "ibus-daemon answering")
        check(self.daemon.poll() is None, f"ibus-daemon running ({self.daemon.returncode})")
        # The engine takes a moment to stick: asked again until it reads back.
        wait_until(lambda: self.run("ibus", "engine", self.engine) is not None
                   and self.run("ibus", "engine") == self.engine, 40, f"the {self.engine} engine active")


class Fcitx5(InputMethod):
    module = "fcitx"
    plugin = "libfcitx5platforminputcontextplugin.so"

    def start(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "fcitx5")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "profile"), "w") as profile:
            profile.write("[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=" + self.engine + "\n\n"
                          "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                          "[Groups/0/Items/1]\nName=" + self.engine + "\nLayout=\n\n"
                          "[GroupOrder]\n0=Default\n")
        with open(os.path.join(config, "config"), "w") as settings:
            settings.write("[Behavior]\nActiveByDefault=True\n")
        self.spawn("fcitx5", "--replace")
        # fcitx5 is started by the session bus for whoever asks for it: a
        # question before this one owns its name would start another, with
        # none of this configuration. The engine is active for each program
        # that takes text (ActiveByDefault); one that takes none never has a
        # context of its own to ask about.
        wait_until(lambda: self.daemon.poll() is not None or "true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"],
            env=self.env, capture_output=True, text=True, timeout=10).stdout, 20, "fcitx5 on the session bus")
        check(self.daemon.poll() is None, f"fcitx5 running ({self.daemon.returncode})")


# The input methods tried on each desktop, with their engines. GNOME's
# players run IBus, which GNOME starts itself.
METHODS = {
    "x11": [("IBus", "libpinyin"), ("IBus", "xkb:us::eng"), ("Fcitx5", "anthy")],
    "gnome": [("IBus", "libpinyin")],
}


def match(desktop, binary, method, focus):
    """One match with the input method running, started so that the focus is
    where it is named."""
    what = f"{method}, focus on the {focus}"
    game, ui, players = start_match(desktop, binary, focus)
    with open(f"/proc/{game.pid}/maps") as maps:
        check(method.plugin in maps.read(), f"{what}: the game uses Qt's {method.module} plugin")

    # Both players, interleaved, in a burst.
    keys = ["s", "l", "a", "k"] * 5
    desktop.key(*keys, delay_ms=8)
    for key in keys:
        players.typed(key)
    check_totals(ui, players, f"{what}, 20 keys each")

    # A held key repeats (the X server's auto-repeat): one character of
    # the player's, counted once, as two keystrokes of the same letter are.
    held = players.expect[1]
    desktop.hold(held, 1.2)
    players.typed(held)
    check_totals(ui, players, f"{what}, {held} held")

    # A dead key and Compose compose nothing: they count for nobody, and
    # the letters after them count as themselves (where the desktop's
    # test keyboard can type them: X11's binds a spare key to any keysym).
    if desktop.types_any_keysym:
        letters = [players.expect[1], players.expect[2]]
        desktop.key("dead_circumflex", letters[0], "Multi_key", letters[1])
        for letter in letters:
            players.typed(letter)
        check_totals(ui, players, f"{what}, a dead key and Compose before the letters")

    # The daemon ends in the middle of the match; the keys typed at once
    # after it, and after it is gone, all count.
    method.kill()
    keys = ["l", "s", "k", "a"] * 5
    desktop.key(*keys, delay_ms=8)
    for key in keys:
        players.typed(key)
    check_totals(ui, players, f"{what}, the daemon killed, 20 keys each")
    end_match(desktop, game, ui, what)


def main(kind, binary):
    desktop = make_desktop(kind)
    try:
        for method_kind, engine in METHODS[kind]:
            for focus in ("field", "window"):
                method = {"IBus": IBus, "Fcitx5": Fcitx5}[method_kind](desktop, engine)
                method.start()
                original = desktop.game_env
                desktop.game_env = lambda: dict(original(), **method.game_env())
                try:
                    match(desktop, binary, method, focus)
                finally:
                    desktop.game_env = original
                    if method.daemon.poll() is None:
                        method.kill()
    finally:
        desktop.close()
    return summary()


if __name__ == "__main__":
    # Ends a hanging test shortly before ctest's timeout, desktop stopped.
    watchdog(int(os.environ.get("KLOPFOMAT_E2E_TIMEOUT", "240")) - 10)
    sys.exit(main(*sys.argv[1:3]))
