# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A match played by keys alone with the Orca screen reader running, on X11
(Xvfb with openbox): what Orca speaks, as speech-dispatcher logs each text
it queues (Orca's own debug log, kept among the artefacts, is written in
blocks and lags behind). speech-dispatcher runs with its dummy output
module into libao's null output: nothing is heard.

Usage: tst_screenreader.py BINARY ARTEFACTS_DIR"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from realwindow import MAIN, Accessible, X11Desktop, check, popen, summary, wait_until, watchdog  # noqa: E402


class Speech:
    """Orca with speech-dispatcher, in the desktop's session."""

    def __init__(self, desktop, artefacts):
        self.desktop = desktop
        self.folder = desktop._folder("klopfomat-speech-")
        # speech-dispatcher's socket lives here, and a Unix socket's path
        # holds at most 107 bytes (the socket adds 43 below this folder):
        # below a deep build folder, the system's temporary folder is used.
        runtime = desktop._folder("klopfomat-speech-runtime-",
                                  None if len(tempfile.gettempdir()) <= 40 else "/tmp")
        os.chmod(runtime, 0o700)
        config = os.path.join(self.folder, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        # Its dummy module still opens a sound output: libao's null one.
        with open(os.path.join(config, "speechd.conf"), "w") as file:
            file.write('AudioOutputMethod "libao"\nAddModule "dummy" "sd_dummy" "dummy.conf"\n'
                       'DefaultModule dummy\n')
        open(os.path.join(config, "modules", "dummy.conf"), "w").close()
        with open(os.path.join(self.folder, ".libao"), "w") as file:
            file.write("default_driver=null\n")
        self.env = dict(desktop.env, XDG_RUNTIME_DIR=runtime, HOME=self.folder)
        desktop.processes.append(popen(
            ["speech-dispatcher", "-s", "-t", "0", "-l", "5", "-C", config, "-L", self.folder], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_until(lambda: os.path.exists(os.path.join(runtime, "speech-dispatcher", "speechd.sock")), 20,
                   "speech-dispatcher's socket")
        self.log = os.path.join(artefacts, "orca-debug.out")
        if os.path.exists(self.log):
            os.remove(self.log)
        desktop.processes.append(popen(
            ["orca", "--replace", "-u", os.path.join(self.folder, "orca"), f"--debug-file={self.log}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.read = 0

    def spoken(self):
        """Every text Orca has handed to speech so far, without markup."""
        log = os.path.join(self.folder, "speech-dispatcher.log")
        if not os.path.exists(log):
            return []
        with open(log, errors="replace") as file:
            queued = re.findall(r"Queueing message \|(.*)\| with priority", file.read())
        return [re.sub(r"<[^>]+>", "", text).strip() for text in queued]

    def wait_for(self, predicate, timeout, what):
        """Waits until a text spoken from now on holds predicate; all spoken then."""
        start = self.read
        try:
            found = wait_until(lambda: next((t for t in self.spoken()[start:] if predicate(t)), None),
                               timeout, what)
        except AssertionError:
            found = None
        return found

    def mark(self):
        """From here on: what is spoken later."""
        self.read = len(self.spoken())


def main(binary, artefacts):
    desktop = X11Desktop()
    try:
        speech = Speech(desktop, artefacts)
        wait_until(lambda: speech.spoken(), 30, "Orca's first words")
        speech.mark()
        game = desktop.start_game(binary)
        ui = Accessible(game.pid)
        check(speech.wait_for(lambda t: MAIN in t, 15, "the window spoken") is not None,
              "Orca speaks the game's window")
        # Then how to begin, the status line's text, once no key is typed.
        check(speech.wait_for(lambda t: "Starte im Menu" in t, 10, "the start hint") is not None,
              f"how to begin spoken: {speech.spoken()[speech.read:]}")

        # A new game by keys, typed once. With Orca running, Qt holds each
        # key back until Orca has seen it, while Alt+D opens the menu at
        # once: the menu must stay open for the Alt that arrives late.
        speech.mark()
        try:
            desktop.new_game(ui, timeout=10)
        except AssertionError as reason:
            check(False, f"a new game by Alt+D, N, typed once: {reason} (status {ui.status()!r})")
        else:
            check(True, "a new game by Alt+D, N, typed once")
        # Orca says the dots as words ("dot dot dot").
        check(speech.wait_for(lambda t: "Bereit zum spielen" in t and "Enter startet das Spiel" in t, 5,
                              "the ready text") is not None,
              f"the ready text spoken, with how to start: {speech.spoken()[speech.read:]}")

        speech.mark()
        desktop.start(ui, "field")
        for n in (4, 3, 2, 1):
            check(speech.wait_for(lambda t, n=n: f"Spielbeginn in {n}s" in t, 5, f"{n}s") is not None,
                  f"'Spielbeginn in {n}s' spoken")
        check(speech.wait_for(lambda t: "Los!" in t, 5, "the start of play") is not None, "'Los!' spoken")

        # The players hammer for a few seconds, then stop; the verdict is
        # spoken once their keys are quiet, whole.
        for _ in range(6):
            desktop.key_to(MAIN, *(["a", "s", "l", "k"] * 5), delay_ms=20)
        verdict = ui.wait_for_status(lambda s: "Punkte" in s, 40, "the verdict")
        check("Punkte" in verdict, f"the match ends: {verdict!r}")
        check(speech.wait_for(lambda t: verdict in t, 10, "the verdict") is not None, f"{verdict!r} spoken")

        # Every field read whole, with whose keys it takes.
        total = ui.text("Player 1: Clicks Total")
        for _ in range(10):
            speech.mark()
            desktop.key_to(MAIN, "Tab")
            field = speech.wait_for(lambda t: "read only text" in t, 3, "a field spoken")
            if field and field.startswith("Player 1: Clicks Total"):
                break
        speech.wait_for(lambda t: t.startswith("Spieler 1, Tasten"), 3, "the field's description")
        said = speech.spoken()[speech.read:]
        check(f"{total} selected." in said and "Spieler 1, Tasten A und S." in said,
              f"player 1's total read whole ({total}), with its keys: {said}")
        # The selection a field makes on Tab is read with it, once; the
        # field left behind drops its own without a word.
        # From Orca's echo of the last Tab on (the field before may still be
        # finishing its own words).
        after_tab = said[len(said) - said[::-1].index("tab"):] if "tab" in said else said
        check(sum("selected" in text for text in after_tab) == 1
              and not any("unselected" in text for text in after_tab),
              f"the field's selection read once, nothing of the field left: {said}")

        # The info window's whole text.
        speech.mark()
        desktop.menu_command(MAIN, "alt+h", "i", done=lambda: desktop.window_shown("Info"), what="the info window")
        # Orca 43 speaks the focused OK button's description, the window's
        # text, when the window opens; otherwise it is asked for it with its
        # "where am I" command (keypad Enter, which Orca keeps to itself).
        told = speech.wait_for(lambda t: "mysteriösen Bedingungen" in t, 5, "the info text")
        if told is None:
            desktop.key_to("Info", "KP_Enter")
            told = speech.wait_for(lambda t: "mysteriösen Bedingungen" in t, 5, "the info text, asked for")
        said = speech.spoken()[speech.read:]
        check(told is not None, f"the info window's text spoken: {said}")
        # Once, whole, not its lines.
        whole = "Klopfomat, V 1.027. Entstanden unter mysteriösen Bedingungen in einer höchst geheimen Umgebung " \
                "im Jahre 2001. Das Klopfomat-Team"
        check(sum("geheimen" in text for text in said) == 1 and any(whole in text for text in said),
              f"the info window's text once, whole: {said}")
        if desktop.window_shown("Info"):
            desktop.key_to("Info", "Return")
            desktop.window_gone("Info")
    finally:
        desktop.close()
        shutil.rmtree(os.path.join(artefacts, "orca"), ignore_errors=True)
    return summary()


if __name__ == "__main__":
    # Ends a hanging test shortly before ctest's timeout, desktop stopped.
    watchdog(int(os.environ.get("KLOPFOMAT_E2E_TIMEOUT", "180")) - 10)
    sys.exit(main(sys.argv[1], sys.argv[2]))
