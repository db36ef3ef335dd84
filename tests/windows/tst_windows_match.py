#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows release as a player gets it: unzipped, started under Wine on
an X server with a window manager, a new game through the menu, a whole
match played by keys on a fixed script, and the result read from the screen
as a player sees it (Wine's windows are not on the accessibility bus): the
status line's every text, the fields and the charts pixel for pixel
against what the program's own windows draw for the script on the same
platform. Then the close
question, answered "Nein", and the session's end, which ends the game.

Each second's keys are typed right after the tick that opens it is seen on
the screen (the status line changes at every tick), so that a busy machine
cannot move them into another second unnoticed: a batch typed after its
second's end is reported as such.

Usage: tst_windows_match.py ZIP CHART_PICTURE_EXE QT_BIN ARTEFACTS MAIN_UI
(inside dbus-run-session, with tests/e2e on PYTHONPATH)."""
import itertools
import os
import shutil
import statistics
import subprocess
import sys
import time
import zipfile

from Xlib import X
from Xlib import display as xdisplay
from Xlib.protocol import event as xprotocol_event

from realwindow import X11Desktop, check, summary, wait_until, watchdog
from realwindow.layout import layout

# Keys per second for each player, a fixed script: varied, each second's
# batch small enough to be typed well within its second.
SCRIPT = {1: [2 + (second * 7) % 5 for second in range(30)],
          2: [1 + (second * 3) % 4 for second in range(30)]}
KEYS = {1: ("a", "s"), 2: ("l", "k")}
STATUS_HEIGHT = 19  # the status line's fixed height, from the layout
CLIENT_HEIGHT = 320  # the area between menu bar and status line
FIELD_FRAME = 3  # a number field's frame, left out of its comparison
WINE_RUN = os.environ["KLOPFOMAT_WINE_RUN"]  # tests/windows/wine-run.sh


class WineDesktop(X11Desktop):
    """X11Desktop (Xvfb, openbox) with a Wine folder of its own, made and
    ended by the tests' Wine runner, which also runs every Windows
    program (its environment is the runner's to set)."""

    kind = "wine"

    def __init__(self, folder):
        self.wine_folder = folder
        super().__init__()

    def _start(self):
        super()._start()
        subprocess.run([WINE_RUN, "--prefix"], env=self.wine_env(), check=True, stdin=subprocess.DEVNULL)
        self.screen = xdisplay.Display(self.display).screen().root

    def wine_env(self):
        return dict(self.env, KLOPFOMAT_WINE_HOME=self.wine_folder)

    def game_env(self):
        return self.wine_env()

    def close(self):
        if hasattr(self, "wine_folder") and os.path.isdir(self.wine_folder):
            subprocess.run([WINE_RUN, "--stop"], env=self.wine_env())
        super().close()

    def grab(self, area):
        """The pixels of a part of the screen, as rows of (r, g, b)."""
        x, y, width, height = area
        data = self.screen.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
        return Picture(width, height, bytes(b for i in range(0, len(data), 4)
                                            for b in (data[i + 2], data[i + 1], data[i])))


class Picture:
    """An RGB picture: width, height and the bytes, row by row."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def save(self, path):
        """As a PNG (through a PPM, which ImageMagick turns into one)."""
        ppm = path + ".ppm"
        with open(ppm, "wb") as out:
            out.write(b"P6 %d %d 255\n" % (self.width, self.height) + self.rgb)
        subprocess.run(["convert", ppm, path], check=True)
        os.remove(ppm)

    @staticmethod
    def load(path):
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        fields = ppm.split(maxsplit=4)
        return Picture(int(fields[1]), int(fields[2]), fields[4])

    def crop(self, inset):
        """The picture less inset pixels at each edge."""
        width, height = self.width - 2 * inset, self.height - 2 * inset
        rows = [self.rgb[((inset + row) * self.width + inset) * 3:((inset + row) * self.width + inset + width) * 3]
                for row in range(height)]
        return Picture(width, height, b"".join(rows))

    def dark_pixels(self):
        """The (x, y) of every pixel darker than mid-grey: text, a caret."""
        return {(i // 3 % self.width, i // 3 // self.width) for i in range(0, len(self.rgb), 3)
                if sum(self.rgb[i:i + 3]) < 3 * 128}

    def differing(self, other):
        """The (x, y) of every pixel that differs."""
        return [(i // 3 % self.width, i // 3 // self.width) for i in range(0, len(self.rgb), 3)
                if self.rgb[i:i + 3] != other.rgb[i:i + 3]]


# The functions a window offers its window manager (Motif's hints, which
# Wine sets from the window's Windows style).
MWM_FUNC_ALL, MWM_FUNC_RESIZE, MWM_FUNC_MAXIMIZE = 0x1, 0x2, 0x10


def window_rules(desktop, name, fixed):
    """What Wine tells the window manager of a window, and what a maximize
    request (a taskbar's, Super+Up, tiling by dragging to an edge) does to
    it: a fixed-size window offers neither resizing nor maximizing, keeps
    min = max size hints and keeps its size; a sizeable one offers both."""
    display = xdisplay.Display(desktop.display)
    window = display.create_resource_object("window", int(desktop._window_id(name)))
    motif = window.get_full_property(display.intern_atom("_MOTIF_WM_HINTS"), X.AnyPropertyType)
    functions = motif.value[1] if motif and motif.value[0] & 0x1 else MWM_FUNC_ALL
    sizing = functions & (MWM_FUNC_ALL | MWM_FUNC_RESIZE | MWM_FUNC_MAXIMIZE)
    hints = window.get_wm_normal_hints()
    pinned = (hints.min_width, hints.min_height) == (hints.max_width, hints.max_height) != (0, 0)
    if not fixed:
        check(sizing != 0 and not pinned, f"{name}: resizable and maximizable (functions {functions:#x})")
        return
    check(sizing == 0, f"{name}: offers the window manager no resizing or maximizing (functions {functions:#x})")
    check(pinned, f"{name}: minimum and maximum size the same ({hints.min_width}×{hints.min_height}, "
                  f"{hints.max_width}×{hints.max_height})")
    before = desktop.client_area(name)
    state = display.intern_atom("_NET_WM_STATE")
    above = display.intern_atom("_NET_WM_STATE_ABOVE")

    def ask(action, first, second=0):
        event = xprotocol_event.ClientMessage(window=window, client_type=state,
                                              data=(32, [action, first, second, 1, 0]))
        display.screen().root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        display.flush()

    def states():
        value = window.get_full_property(state, X.AnyPropertyType)
        return set(value.value) if value else set()
    # The maximize request, then one the window manager always grants: once
    # that shows, the first has been dealt with.
    ask(1, display.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"), display.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ"))
    ask(1, above)
    wait_until(lambda: above in states(), 10, f"{name}: the window manager's answer")
    ask(0, above)
    wait_until(lambda: above not in states(), 10, f"{name}: back from above")
    check(desktop.client_area(name) == before,
          f"{name}: keeps its size when asked to maximize ({before} → {desktop.client_area(name)})")


def expected_statuses():
    """What the status line shows, in order, from the start to the verdict."""
    totals = {player: sum(SCRIPT[player]) for player in (1, 2)}
    scores = {player: max(SCRIPT[player]) * totals[player] for player in (1, 2)}
    verdict = (f"Spieler 1 hat mit {scores[1]} Punkten gewonnen!" if scores[1] > scores[2] else
               f"Spieler 2 hat mit {scores[2]} Punkten gewonnen!")
    return (["Starte im Menu [Datei] neues Spiel...", "Bereit zum spielen..."]
            + [f"Spielbeginn in {n}s" for n in (4, 3, 2, 1)]
            + [f"Spielzeit -{n}s" for n in range(29, 0, -1)] + [verdict])


def main(zip_path, reference_pictures, qt_bin, artefacts, ui_file):
    shutil.rmtree(artefacts, ignore_errors=True)
    os.makedirs(artefacts)
    game_folder = os.path.join(artefacts, "unzipped")
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(game_folder)
    (top,) = os.listdir(game_folder)
    exe = os.path.join(game_folder, top, "klopfomat.exe")
    boxes = layout(ui_file)
    watchdog(200)
    desktop = WineDesktop(os.path.join(artefacts, "wine"))
    try:
        # What the window draws for the script's texts and counts, made by
        # the program's own windows on Wine's platform before the game runs.
        references = os.path.join(artefacts, "references")
        os.makedirs(references)
        texts = expected_statuses()
        wanted = {}
        for player in (1, 2):
            wanted[f"E_TotalPlayer{player}"] = str(sum(SCRIPT[player]))
            wanted[f"E_BestResultPlayer{player}"] = str(max(SCRIPT[player]))
            wanted[f"E_ScorePlayer{player}"] = str(SCRIPT[player][-1])
        # Beside the game, it loads the zip's Qt and plugins; Qt's test
        # library comes from Qt's folder.
        helper = shutil.copy(reference_pictures, os.path.dirname(exe))
        env = dict(desktop.wine_env(), WINEPATH=f"Z:{qt_bin}")
        subprocess.run([WINE_RUN, helper, references, ",".join(map(str, SCRIPT[1])),
                        ",".join(map(str, SCRIPT[2])), ",".join(f"{n}={t}" for n, t in wanted.items()), *texts],
                       env=env, check=True, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        drawn = [Picture.load(os.path.join(references, f"status-{i}.png")) for i in range(len(texts))]
        game = desktop.start_game(WINE_RUN, exe)
        check(True, "the unzipped game started under Wine, its window active")
        x, y, width, height = desktop.client_area("Klopfomat")
        menu_height = height - CLIENT_HEIGHT - STATUS_HEIGHT
        check(width == 480 and 15 <= menu_height <= 30, f"the window's client area {width}×{height}")
        # The windows of fixed size keep it; the help window may be resized.
        window_rules(desktop, "Klopfomat", fixed=True)
        # Each side window from the menu "Hilfe", checked, and closed.
        # (Wine's windows are not on the accessibility bus: the menu is not
        # watched, only what its command opens.)
        for item, title, fixed, closing in (("i", "Info", True, "Return"), ("h", "Hilfe", False, "alt+F4")):
            desktop.key_to("Klopfomat", "alt+h")
            desktop.key(item)
            desktop.wait_for_window(title, 10)
            window_rules(desktop, title, fixed=fixed)
            check(desktop.answer(title, closing, done=lambda: not desktop.window_shown(title), what=f"{title} gone"),
                  f"{title} closed by {closing}")
        check(desktop.wait_active("Klopfomat"), "the main window active again")

        def on_screen(name, inset=0):
            bx, by, bw, bh = boxes[name]
            return (x + bx + inset, y + menu_height + by + inset, bw - 2 * inset, bh - 2 * inset)
        status_area = (x, y + height - STATUS_HEIGHT, width, STATUS_HEIGHT)

        # Every status the screen shows, with when it came, from the first
        # one on (the window may be painting still).
        try:
            wait_until(lambda: desktop.grab(status_area).rgb == drawn[0].rgb, 10, "the first status")
        except AssertionError:
            pass  # what it shows instead is reported with the others
        shown = [(time.monotonic(), desktop.grab(status_area))]

        def next_status(timeout=3):
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                picture = desktop.grab(status_area)
                if picture.rgb != shown[-1][1].rgb:
                    shown.append((time.monotonic(), picture))
                    return shown[-1][0]
                time.sleep(0.005)  # polls the screen
            raise AssertionError(f"no new status within {timeout} s (after {len(shown) - 1} changes)")

        desktop.key_to("Klopfomat", "alt+d")
        desktop.key("n")
        next_status(10)  # a new game
        last_key = {1: None, 2: None}

        def type_second(second):
            """The script's keys of one second, both players interleaved,
            each player's pair in strict alternation."""
            batches = {}
            for player in (1, 2):
                keys = []
                for _ in range(SCRIPT[player][second - 1]):
                    first, other = KEYS[player]
                    last_key[player] = other if last_key[player] == first else first
                    keys.append(last_key[player])
                batches[player] = keys
            mixed = [key for pair in itertools.zip_longest(batches[1], batches[2]) for key in pair if key]
            desktop.key(*mixed, delay_ms=8)
            return desktop.grab(status_area).rgb == shown[-1][1].rgb  # still within its second

        desktop.key("Return")
        for _ in range(4):  # "Spielbeginn in 4s" down to "1s"
            next_status()
        # The keys open at the fifth countdown tick, which shows nothing:
        # a second after "1s" came.
        keys_open = shown[-1][0] + 1.0
        while time.monotonic() < keys_open + 0.3:
            time.sleep(0.01)  # the scenario's own timing: into the first play second
        late = []
        for second in range(1, 31):
            if second > 1:
                next_status()
            if not type_second(second):
                late.append(second)
        next_status(3)  # the thirtieth tick: the verdict
        check(not late, f"every second's keys typed within it (late: {late})")

        ticks = [moment for moment, _ in shown[1:]]
        intervals = [(b - a) * 1000 for a, b in zip(ticks, ticks[1:])]
        print(f"seconds as seen on the screen: median {statistics.median(intervals):.1f} ms, "
              f"from {min(intervals):.1f} to {max(intervals):.1f} ms (includes the 2 s with the silent tick)",
              flush=True)

        # A field is compared inside its frame (a focused one's frame
        # differs). The focused one also shows its caret at the end of the
        # text: a one-pixel line in the text's colour, the only difference
        # allowed, and only there.
        def field_shows(name, reference):
            screen = desktop.grab(on_screen(name, FIELD_FRAME))
            differing = screen.differing(reference)
            if not differing:
                return "exactly"
            text_end = max(x for x, _ in reference.dark_pixels())
            columns = {x for x, _ in differing}
            if len(columns) != 1 or not text_end - 1 <= min(columns) <= text_end + 2:
                return None
            # The caret: an unbroken dark line of at least 10 pixels down that
            # column (it may cover dark pixels of the text), holding every
            # difference.
            column = min(columns)
            dark = sorted(y for x, y in screen.dark_pixels() if x == column)
            runs, start = [], None
            for y in dark:
                if start is None or y != previous + 1:
                    start = y
                    runs.append([y, y])
                runs[-1][1] = previous = y
            caret = any(last - first + 1 >= 10 and all(first <= y <= last for _, y in differing)
                        for first, last in runs)
            return "with its caret" if caret else None

        for name, text in wanted.items():
            reference = Picture.load(os.path.join(references, f"{name}.png")).crop(FIELD_FRAME)
            how = field_shows(name, reference)
            if how:
                check(True, f"{name} shows {text!r} on the screen, pixel for pixel ({how})")
            else:
                shot = os.path.join(artefacts, f"{name}-screen.png")
                desktop.grab(on_screen(name, FIELD_FRAME)).save(shot)
                check(False, f"{name} does not show {text!r} on the screen (see {shot})")
        charts = {player: desktop.grab(on_screen(f"Chart_Player{player}")) for player in (1, 2)}

        # Closing the window asks first; N answers "Nein" and the game goes
        # on. The session's end (Wine's, as at a log-off) then ends it
        # without a question.
        desktop.key_to("Klopfomat", "alt+F4")
        desktop.wait_for_window("Bestätigung", 10)
        desktop.key_to("Bestätigung", "n")
        check(desktop.window_gone("Bestätigung"), "the close question gone after Nein")
        check(game.poll() is None, "Nein: the game goes on")
        # wineboot waits until every program has agreed to the end: a game
        # that asks its close question then holds it up. Once they agreed,
        # Windows (and Wine) may end a program that is still closing, so its
        # exit status says nothing.
        try:
            subprocess.run([WINE_RUN, "wineboot", "--end-session"], env=desktop.wine_env(), check=True, timeout=20)
            wait_until(lambda: game.poll() is not None, 20, "the game's end with the session")
            check(True, f"the session's end ended the game, without a question (exit status {game.returncode})")
        except (subprocess.TimeoutExpired, AssertionError):
            check(False, "the session's end ended the game: the game held it up for 20 s")
            subprocess.run([WINE_RUN, "wineboot", "--end-session", "--force"], env=desktop.wine_env())
            game.kill()
            game.wait()
        desktop.game = None

        seen = []
        for n, (_, picture) in enumerate(shown):
            picture.save(os.path.join(artefacts, f"status-{n:02d}.png"))
            matching = [text for text, reference in zip(texts, drawn) if picture.rgb == reference.rgb]
            seen.append(matching[0] if matching else f"(status {n:02d}: none of the texts)")
        check(seen == texts, f"every status of the match on the screen, pixel for pixel, in order: {seen}")
        for player in (1, 2):
            charts[player].save(os.path.join(artefacts, f"chart{player}-screen.png"))
            differing = charts[player].differing(Picture.load(os.path.join(references, f"chart{player}.png")))
            check(not differing, f"chart of player {player} on the screen, pixel for pixel as drawn for the "
                                 f"script's counts ({len(differing)} pixels differ, first {differing[:5]})")
    finally:
        desktop.close()
    return summary()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
