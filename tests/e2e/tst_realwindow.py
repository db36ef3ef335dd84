# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game played as two people would, in a real window with real key
events, on X11 (Xvfb with openbox) or on Wayland (sway, headless);
everything checked is read from outside the process.

Usage: tst_realwindow.py x11|wayland|kde|gnome BINARY ARTEFACTS_DIR [FAKE_INPUT]
(FAKE_INPUT: KDE's fake-input client, built with the tests)"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from realwindow import (MAIN, Accessible, AnnouncementRecorder, Players, StatusRecorder, check,  # noqa: E402
                        find_inside, make_desktop, open_keys, rgb_rows, summary, wait_until, watchdog)

CLIENT_SIZE = (480, 339)  # below the menu bar, as designed


def red_pixels(path):
    """Pixels of the series' pure red in a picture, counted from its raw bytes
    (what ImageMagick prints for a formula differs between its versions)."""
    width, _, rows = rgb_rows(path)
    return sum(row[x:x + 3] == b"\xff\x00\x00" for row in rows for x in range(0, width * 3, 3))


def window_facts(desktop, name, **expected):
    """What the window manager makes of a window from what the window told
    it (its parent, whether it is modal, the title-bar buttons it gets),
    where it tells."""
    window = desktop.window_facts(name)
    if window is None:
        return
    facts = {fact: window.get(fact) for fact in expected}
    check(facts == expected, f"{name} as the window manager has it: {facts}")


def opens_over_main(desktop, name):
    """Where the desktop put a dialog, where it says so: a note."""
    place = desktop.dialog_place(name)
    if place is not None:
        print(f"note {name} opens {place}", flush=True)


def window_and_menu(desktop, ui, artefacts):
    x, y, width, height = desktop.client_area(MAIN)
    bar = ui.menu_bar_height()
    check((width, height - bar) == CLIENT_SIZE,
          f"client area {width} x {height - bar} below the menu bar of {bar}")
    if not desktop.screenshots:
        print("note no pixel checks: the compositor gives no pictures of the screen here", flush=True)
    else:
        start = os.path.join(artefacts, f"{desktop.kind}-start.png")
        desktop.screenshot(start, (x, y, width, height))
        if desktop.frame_by_choice:
            program_frame(desktop, ui, artefacts, start, (x, y, width, height))
    # Fixed size: minimize and close, no maximize.
    window_facts(desktop, MAIN, closeable=True, minimizable=True, maximizable=False, resizeable=False)


def program_frame(desktop, ui, artefacts, server_framed, server_area):
    """With Qt's own title bar and border the window shows the same client
    area, whole: the picture framed by sway stands unchanged inside it, to
    the pixel, but for the focused field, whose caret may blink between the
    two pictures."""
    x, y, width, height = ui.extents(ui.focused())
    area = desktop.decorate(MAIN, by_program=True)
    framed = os.path.join(artefacts, f"{desktop.kind}-own-frame.png")
    desktop.screenshot(framed, area)
    place, differing = find_inside(framed, server_framed)
    elsewhere = [(px, py) for px, py in differing if not (x <= px < x + width and y <= py < y + height)]
    check(area[2] > CLIENT_SIZE[0] and place is not None and not elsewhere,
          f"with the program's frame ({area[2]} x {area[3]}) the client area stands whole at {place}: "
          f"{len(differing)} pixels differ, {len(elsewhere)} of them outside the focused field "
          f"{elsewhere[:5]}")
    area = desktop.decorate(MAIN, by_program=False)
    check(area == server_area, f"sway's frame again: {area} (before: {server_area})")


def info_window(desktop, ui):
    """Opened and closed: the focus is back where it was."""
    before = ui.focused()
    desktop.menu_command(MAIN, "alt+h", "i", done=lambda: desktop.window_shown("Info"), what="the info window")
    check(desktop.wait_active("Info"), "info window active")
    window_facts(desktop, "Info", transient=True, parent=MAIN, maximizable=False, resizeable=False)
    opens_over_main(desktop, "Info")
    desktop.key_to("Info", "a", "l")  # letters do nothing there
    check(desktop.answer("Info", "Return", done=lambda: not desktop.window_shown("Info"), what="Info gone"),
          "Enter closes the info window")
    check(desktop.wait_active(MAIN), "main window active again after the info window")
    check(ui.focused() == before, f"focus back on {before!r} ({ui.focused()!r})")


def help_window(desktop, ui):
    """Shown twice from the menu: one window, raised and active, scroll kept."""
    desktop.menu_command(MAIN, "alt+h", "h", done=lambda: desktop.window_shown("Hilfe"), what="the help window")
    check(desktop.wait_active("Hilfe"), "help window active")
    floats = desktop.floating("Hilfe")
    if floats is not None:
        check(floats, "help window floats above the tiles, where it can be read")
    # A window of its own, closed through its close box.
    window_facts(desktop, "Hilfe", transient=False, closeable=True, minimizable=True, maximizable=True,
                 resizeable=True)
    desktop.key_to("Hilfe", "ctrl+End")
    scrolled = wait_until(lambda: ui.scroll_value("Hilfe"), 5, "the help text scrolled")
    desktop.activate(MAIN)
    check(desktop.wait_active(MAIN), "main window active beside the help window")
    try:
        raised = desktop.menu_command(MAIN, "alt+h", "h", done=lambda: desktop.active_window() == "Hilfe",
                                      what="the help window active", timeout=10)
    except AssertionError:
        raised = False
    check(raised, "help window raised and active again from the menu")
    check(ui.count_windows("Hilfe") == 1, "still one help window")
    check(ui.scroll_value("Hilfe") == scrolled, f"scroll position kept ({scrolled})")
    desktop.close_request("Hilfe")
    check(desktop.window_gone("Hilfe"), "the close box hides the help window")
    check(desktop.wait_active(MAIN), "main window active after the help window")


def question_placed_once(desktop):
    """X11 lets the program place the question: centred on the screen, frame
    included; moved by a person, it stays where it was put."""
    screen = desktop.screen_size()

    def off_centre():
        area = desktop.frame_area("Bestätigung")
        if area is None:
            return None
        x, y, width, height = area
        return abs(x + width / 2 - screen[0] / 2) + abs(y + height / 2 - screen[1] / 2)
    try:
        wait_until(lambda: (lambda off: off is not None and off <= 2)(off_centre()), 10, "the question centred")
    except AssertionError:
        pass
    check(off_centre() is not None and off_centre() <= 2,
          f"the question centred on the screen with its frame ({desktop.frame_area('Bestätigung')})")
    desktop.move_window("Bestätigung", 40, 60)
    try:
        moved = wait_until(lambda: (lambda area: area if area[:2] == (40, 60) else None)(
            desktop.client_area("Bestätigung")), 5, "the question moved")
        # Placement that fights took it back within 63 ms.
        wait_until(lambda: desktop.client_area("Bestätigung") != moved, 1.5, "the question moved back")
        stayed = False
    except AssertionError as reason:
        stayed = "moved back" in str(reason)
    check(stayed, f"the question stays where it was moved ({desktop.client_area('Bestätigung')})")


def current_second(status):
    """The play second a status text stands in (31: the match is over)."""
    if status.startswith("Spielzeit -"):
        return 31 - int(status[len("Spielzeit -"):-1])
    return 31 if "Punkte" in status else 1


def typed_until(ui, players):
    """The play second shown once the game has counted every key typed so
    far: the latest the keys can have landed in."""
    try:
        wait_until(lambda: (int(ui.text("Player 1: Clicks Total")), int(ui.text("Player 2: Clicks Total")))
                   == (players.total[1], players.total[2]), 5, "the keys counted")
    except AssertionError:
        pass  # the totals' own check says what the game counted
    return current_second(ui.status())


def check_seconds(player, counted, batches):
    """The game's count of each second against the script's batches: by the
    end of every second it has counted at least the keys that cannot have
    landed later, and at most the keys typed by then. A key counted in the
    wrong second, twice or never breaks one of the bounds."""
    wrong = []
    for second in range(1, len(counted) + 1):
        so_far = sum(counted[:second])
        at_least = max([total[player] for _, until, total in batches if until <= second], default=0)
        at_most = max([total[player] for typed, _, total in batches if typed <= second], default=0)
        if not at_least <= so_far <= at_most:
            wrong.append(f"by second {second}: {so_far}, typed {at_least} to {at_most}")
    check(not wrong, f"player {player}'s seconds {counted} as the keys were typed {wrong}")


def main(kind, binary, artefacts, helper=None):
    desktop = make_desktop(kind, helper)
    home = desktop.home
    try:
        game = desktop.start_game(binary)
        ui = Accessible(game.pid)
        check(ui.status() == "Starte im Menu [Datei] neues Spiel...", "starts idle")
        window_and_menu(desktop, ui, artefacts)
        info_window(desktop, ui)
        help_window(desktop, ui)

        # Keys reach the main window after the side windows.
        try:
            desktop.new_game(ui, timeout=3)
            new_game = True
        except AssertionError:
            new_game = False
        check(new_game, "new game through the menu mnemonics, after the side windows")

        recorder = StatusRecorder(game.pid)
        announcements = AnnouncementRecorder(game.pid)
        desktop.start(ui, "field")
        players = Players()
        open_keys(desktop, ui, announcements, players)
        # Each batch of keys, with the play seconds it may have landed in:
        # from the second it was typed in to the one shown once the game
        # has counted it (a busy machine may be late into the next).
        batches = [(1, typed_until(ui, players), dict(players.total))]

        def play_second_over(second):
            """Waits until play second is over (or was, should the test be late)."""
            def over(status):
                return status.startswith("Spielzeit -") and int(status[11:-1]) <= 30 - second or "Punkte" in status
            ui.wait_for_status(over, 5)

        for second in range(1, 30):
            if second <= 12:
                keys = ["a", "s"] * (second % 4 + 1) + ["l", "k", "l", "k"]
                if second == 3:
                    keys += ["A", "S", "L", "K", "shift+a"]  # upper case counts for nobody
                desktop.key_to(MAIN, *keys, delay_ms=8)
                for k in keys:
                    players.typed(k)
                batches.append((second, typed_until(ui, players), dict(players.total)))
            if second == 5:
                # One key held for over a second, auto-repeating: one count.
                desktop.hold(players.expect[1], 1.2)
                players.typed(players.expect[1])
                batches.append((second, typed_until(ui, players), dict(players.total)))
            if second == 6 and desktop.screenshots:
                # The charts after a few play seconds, from the screen.
                area = desktop.client_area(MAIN)
                shot = os.path.join(artefacts, f"{desktop.kind}-charts.png")
                desktop.screenshot(shot, area)
                for player in (1, 2):
                    cx, cy, cw, ch = ui.extents(f"Player {player}: Clicks pro Sekunde")
                    crop = os.path.join(artefacts, f"{desktop.kind}-chart{player}.png")
                    subprocess.run(["convert", shot, "-crop", f"{cw}x{ch}+{cx}+{cy}", "+repage", crop],
                                   check=True)
                    check(red_pixels(crop) >= 5, f"chart of player {player} drawn on the screen")
            if second == 8:
                # The close box mid-match, answered with Escape: the game runs on.
                desktop.close_request(MAIN)
                desktop.wait_for_window("Bestätigung")
                if desktop.program_places_windows:
                    question_placed_once(desktop)
                window_facts(desktop, "Bestätigung", transient=True, parent=MAIN,
                             maximizable=False)
                opens_over_main(desktop, "Bestätigung")
                desktop.key_to("Bestätigung", "a", "l")  # typed into the dialog: not counted
                check(desktop.answer("Bestätigung", "Escape", done=lambda: not desktop.window_shown("Bestätigung"),
                                     what="the question gone") and game.poll() is None,
                      "Escape keeps the game running")
                check(desktop.wait_active(MAIN), "main window active after the question")
            if second == 10:
                # And answered No.
                desktop.close_request(MAIN)
                desktop.wait_for_window("Bestätigung")
                check(desktop.answer("Bestätigung", "n", done=lambda: not desktop.window_shown("Bestätigung"),
                                     what="the question gone") and game.poll() is None,
                      "No keeps the game running")
                check(desktop.wait_active(MAIN), "main window active after No")
            play_second_over(second)

        verdict = ui.wait_for_status(lambda s: "Punkte" in s, 5)
        shown = recorder.texts(until=verdict)
        expected_texts = ([f"Spielbeginn in {n}s" for n in (4, 3, 2, 1)]
                          + [f"Spielzeit -{n}s" for n in range(29, 0, -1)] + [verdict])
        check(shown[-len(expected_texts):] == expected_texts,
              f"countdown, play and verdict texts in order {shown}")
        if desktop.screenshots:
            desktop.screenshot(os.path.join(artefacts, f"{desktop.kind}-after-match.png"),
                               desktop.client_area(MAIN))
        # The script above: player 1 counts 60 keys, 8 in the best seconds
        # (3, 7, 11), player 2 48, 4 a second; player 1 wins.
        total1 = int(ui.text("Player 1: Clicks Total"))
        total2 = int(ui.text("Player 2: Clicks Total"))
        check((total1, total2) == (60, 48), f"totals {total1} and {total2}: 60 and 48")
        check(players.total == {1: 60, 2: 48}, f"the script's totals {players.total}")
        seconds = {player: [int(float(v)) for v in ui.description(f"Player {player}: Clicks pro Sekunde").split(", ")]
                   for player in (1, 2)}
        check(len(seconds[1]) == 30 and len(seconds[2]) == 30,
              f"the charts hold 30 seconds ({len(seconds[1])}, {len(seconds[2])})")
        for player in (1, 2):
            check_seconds(player, seconds[player], batches)
        best1, best2 = max(seconds[1]), max(seconds[2])
        fields = (int(ui.text("Player 1: Bester Score")), int(ui.text("Player 2: Bester Score")))
        check(fields == (best1, best2), f"best seconds {fields}: the charts' best, {(best1, best2)}")
        check(verdict == f"Spieler 1 hat mit {best1 * 60} Punkten gewonnen!", f"verdict {verdict!r}")
        # The screen reader's moments: the countdown, the start of play, and
        # the verdict once the keys are quiet (none are typed after the match);
        # the ready text is checked with Orca (tst_screenreader.py).
        heard = announcements.wait_for(verdict, 5)
        announcements.stop()
        expected = [f"notification object:state-changed:showing: {text}"
                    for text in [f"Spielbeginn in {n}s" for n in (4, 3, 2, 1)] + ["Los!", verdict]]
        check(heard == expected, f"announced to a screen reader, in order: {heard}")

        desktop.close_request(MAIN)
        desktop.wait_for_window("Bestätigung")
        desktop.answer("Bestätigung", "j", done=lambda: game.poll() is not None, what="the program's end")
        try:
            code = game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"J ends the program with exit code 0 ({code})")
        leftovers = [os.path.join(d, f) for d, _, files in os.walk(home) for f in files]
        check(not leftovers, f"nothing written to HOME or the XDG folders {leftovers}")
    finally:
        desktop.close()
    check(not os.path.exists(home), "the test's folders are removed")
    return summary()


if __name__ == "__main__":
    # Ends a hanging test shortly before ctest's timeout, which the
    # environment gives, so that the desktop is still stopped.
    watchdog(int(os.environ.get("KLOPFOMAT_E2E_TIMEOUT", "120")) - 10)
    sys.exit(main(*sys.argv[1:5]))
