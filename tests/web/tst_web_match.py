#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The browser release as a player gets it: the folder served on
127.0.0.1 and opened in Debian's Chromium, in a normal window on an X
server, every key a real X key event, so that the browser's own handling
of keys comes first, as for a player. Checked: the page (title, icon, the
loading note), the main window at its size in the middle of the page, the
help window and the info box from the menu, a key typed during the
countdown counted for nobody, a held key counted once, a whole match on a
fixed script (every second's counts, the totals, the best seconds, the
verdict), both charts pixel for pixel against pictures drawn here from the
charts' drawing rules, and the close question: "Nein" keeps the match,
"Ja" ends the program and the page says so.

The texts are read from the page's readout of what the game tells a screen
reader (the number fields, the status line, the announcements); the
pictures from the browser's screenshots.

Usage: tst_web_match.py RELEASE_FOLDER MAIN_UI ARTEFACTS
(inside dbus-run-session, with tests/e2e on PYTHONPATH)."""
import os
import shutil
import sys
import time
import urllib.request

from realwindow import X11Desktop, check, summary, wait_until, watchdog
from realwindow.layout import layout
from webpage import Chromium, Server

# Keys per second for each player, a fixed script. In the first second
# player 1 holds "a" down instead (the browser repeats it): one count.
SCRIPT = {1: [1] + [2 + (second * 7) % 5 for second in range(1, 30)],
          2: [1 + (second * 3) % 4 for second in range(30)]}
KEYS = {1: ("a", "s"), 2: ("l", "k")}
HOLD_SECONDS = 0.9  # beyond the 660 ms before an X server repeats a key
CLIENT_HEIGHT = 320  # the area between menu bar and status line
STATUS_HEIGHT = 19

# The page's windows as Qt for WebAssembly makes them (in a shadow root):
# each visible one with its title and the boxes of its frame, its content
# and its close button, in CSS pixels.
WINDOWS = """(() => {
  const box = e => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; };
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  if (!root) return [];
  return [...root.querySelectorAll('.qt-window')].filter(w => w.getBoundingClientRect().width > 0).map(w => {
    const close = [...w.querySelectorAll('.title-bar .action-button')].filter(b => getComputedStyle(b).display !== 'none').pop();
    return {title: w.querySelector('.window-name')?.textContent ?? '', frame: box(w),
            content: box(w.querySelector('canvas')), close: close ? box(close) : null};
  });
})()"""


def readout(browser):
    """The number fields and the status line, by name, as the page has them."""
    return browser.evaluate("Object.fromEntries([...document.querySelectorAll('#readout p')]"
                            ".map(p => [p.dataset.name, p.dataset.value]))") or {}


def window(browser, title):
    found = [w for w in browser.evaluate(WINDOWS) if w["title"] == title]
    return found[0] if found else None


def click(browser, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


def chart_reference(counts, face, light, shadow, width=169, height=65):
    """What a chart shows for the counts, drawn here from its rules alone:
    the panel in the face colour with a raised one-pixel bevel, a black
    frame on the plot area (3 % of the width in from each side, 4 % of the
    height from top and bottom, rounded), the counts placed by scales from
    their smallest to their largest value (the middle where all are equal)
    and joined by a red one-pixel line that never paints the frame."""
    black, red = (0, 0, 0), (255, 0, 0)
    rows = [[face] * width for _ in range(height)]
    for x in range(width):
        rows[0][x] = light
    for y in range(height):
        rows[y][0] = light
    for x in range(width):
        rows[height - 1][x] = shadow
    for y in range(height):
        rows[y][width - 1] = shadow
    left = right_margin = int(width * 0.03 + 0.5)
    top = int(height * 0.04 + 0.5)
    right, bottom = width - right_margin, height - top
    for x in range(left, right + 1):
        rows[top][x] = rows[bottom][x] = black
    for y in range(top, bottom + 1):
        rows[y][left] = rows[y][right] = black
    low, high = min(counts), max(counts)
    last = len(counts) - 1

    def place(i, value):
        column = (left + right) // 2 if last == 0 else left + int(i * (right - left) / last + 0.5)
        row = (top + bottom) // 2 if high == low else bottom - int((value - low) * (bottom - top) / (high - low) + 0.5)
        return column, row

    points = [place(i, value) for i, value in enumerate(counts)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        # Bresenham's line from one point to the next, both ends included.
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error, x, y = dx + dy, x0, y0
        while True:
            if left < x < right and top < y < bottom:
                rows[y][x] = red
            if (x, y) == (x1, y1):
                break
            if 2 * error >= dy:
                error += dy
                x += sx
            if 2 * error <= dx:
                error += dx
                y += sy
    return b"".join(bytes(c for pixel in row for c in pixel) for row in rows)


def main(folder, ui_file, artefacts):
    shutil.rmtree(artefacts, ignore_errors=True)
    os.makedirs(artefacts)
    boxes = layout(ui_file)
    watchdog(250)
    desktop = X11Desktop()
    server = Server(folder)
    browser = None
    try:
        # The page as a host serves it.
        with urllib.request.urlopen(server.url) as answer:
            page = answer.read().decode()
        check("<title>Klopfomat</title>" in page and 'rel="icon"' in page and 'lang="de"' in page,
              "the page has its title, icon and language")
        check('aria-live="polite"' in page and "Klopfomat wird geladen" in page and "<noscript>" in page
              and "kein WebAssembly" in page,
              "the page has a loading note that a screen reader reads, and says where JavaScript or "
              "WebAssembly is missing")

        browser = Chromium(desktop, artefacts, server.url)
        browser.wait("document.readyState === 'complete' && !document.getElementById('screen').hidden", 90,
                     "the game loaded")
        main_window = wait_until(lambda: window(browser, "Klopfomat"), 30, "the main window on the page")
        check(browser.evaluate("document.title") == "Klopfomat", "the browser's tab says Klopfomat")
        x, y, width, height = main_window["content"]
        viewport = browser.evaluate("[innerWidth, innerHeight]")
        fx, fy, fw, fh = main_window["frame"]
        menu_height = height - CLIENT_HEIGHT - STATUS_HEIGHT
        check(width == 480 and 15 <= menu_height <= 30, f"the main window's content {width}×{height}")
        check(abs(fx + fw / 2 - viewport[0] / 2) <= 1 and abs(fy + fh / 2 - viewport[1] / 2) <= 1,
              f"the main window in the middle of the page (frame {main_window['frame']}, page {viewport})")
        wait_until(lambda: readout(browser).get("status") == "Starte im Menu [Datei] neues Spiel...", 10,
                   "the first status")

        # The help window and the info box from the menu, by keys.
        desktop.key("alt+h", "h")
        help_window = wait_until(lambda: window(browser, "Hilfe"), 10, "the help window")
        check(True, "Alt+H, H: the help window on the page")
        hx, hy, hw, hh = help_window["close"]
        click(browser, hx + hw / 2, hy + hh / 2)
        check(wait_until(lambda: not window(browser, "Hilfe"), 10, "the help window gone"),
              "the help window closed by its close button")
        desktop.key("alt+h", "i")
        wait_until(lambda: window(browser, "Info"), 10, "the info box")
        check(True, "Alt+H, I: the info box on the page")
        desktop.key("Return")
        check(wait_until(lambda: not window(browser, "Info"), 10, "the info box gone"),
              "the info box closed by Enter")

        # Every status and announcement from now on, with the page's time.
        browser.evaluate("""(() => {
          window.seen = [];
          const note = what => window.seen.push([performance.now(), what]);
          let status = null;
          new MutationObserver(() => {
            const now = document.querySelector('#readout [data-name=status]').dataset.value;
            if (now !== status)
              note('status ' + (status = now));
          }).observe(document.getElementById('readout'), {subtree: true, attributes: true, attributeFilter: ['data-value']});
          new MutationObserver(() => note('said ' + document.getElementById('announcements').textContent))
            .observe(document.getElementById('announcements'), {childList: true, subtree: true});
          window.repeats = 0;
          addEventListener('keydown', e => { if (e.repeat) window.repeats++; }, true);
        })()""")

        def statuses():
            return [what[7:] for _, what in browser.evaluate("window.seen") if what.startswith("status ")]

        def next_status(count, timeout=3):
            return wait_until(lambda: len(statuses()) >= count and statuses()[count - 1], timeout,
                              f"status {count}")

        desktop.key("alt+d", "n")
        check(next_status(1, 10) == "Bereit zum spielen...", "Alt+D, N: a new game")
        desktop.key("Return")
        check(next_status(2) == "Spielbeginn in 4s", "Enter starts the countdown")
        desktop.key("a", "l")
        next_status(3)
        values = readout(browser)
        check(values.get("E_TotalPlayer1") == "0" and values.get("E_TotalPlayer2") == "0",
              "keys typed during the countdown count for nobody")
        for count in (4, 5):
            next_status(count)
        # The keys open at the fifth countdown tick, which changes no text:
        # "Los!" is announced then.
        wait_until(lambda: any(what == "said Los!" for _, what in browser.evaluate("window.seen")), 3, "Los!")

        last_key = {1: None, 2: None}
        seconds = {1: [], 2: []}

        def typed_keys(player, count):
            keys = []
            for _ in range(count):
                first, other = KEYS[player]
                last_key[player] = other if last_key[player] == first else first
                keys.append(last_key[player])
            return keys

        late = []
        for second in range(1, 31):
            if second > 1:
                before = len(statuses())
                wait_until(lambda: len(statuses()) > before, 3, f"the tick that opens second {second}")
                values = readout(browser)
                for player in (1, 2):
                    seconds[player].append(values.get(f"E_ScorePlayer{player}"))
            shown = len(statuses())
            if second == 1:
                desktop.xdotool("keydown", "a")
                time.sleep(HOLD_SECONDS)  # how long the key is held: the scenario itself
                desktop.xdotool("keyup", "a")
                last_key[1] = "a"
                desktop.key(*typed_keys(2, SCRIPT[2][0]), delay_ms=8)
            else:
                mixed = [k for pair in zip(typed_keys(1, SCRIPT[1][second - 1]) + [None] * 9,
                                           typed_keys(2, SCRIPT[2][second - 1]) + [None] * 9)
                         for k in pair if k]
                desktop.key(*mixed, delay_ms=8)
            if len(statuses()) != shown:
                late.append(second)
        verdict = wait_until(lambda: len(statuses()) >= 35 and statuses()[34], 3, "the verdict")
        values = readout(browser)
        for player in (1, 2):
            seconds[player].append(values.get(f"E_ScorePlayer{player}"))
        check(not late, f"every second's keys typed within it (late: {late})")
        check(browser.evaluate("window.repeats") >= 2,
              f"the held key repeated in the browser ({browser.evaluate('window.repeats')} repeats)")
        for player in (1, 2):
            wanted = [str(n) for n in SCRIPT[player]]
            check(seconds[player] == wanted,
                  f"player {player}: every second's count as typed{' (the held key once)' if player == 1 else ''}"
                  + ("" if seconds[player] == wanted else f": {seconds[player]}, typed {wanted}"))
            check(values.get(f"E_TotalPlayer{player}") == str(sum(SCRIPT[player])),
                  f"player {player}: total {values.get(f'E_TotalPlayer{player}')}, typed {sum(SCRIPT[player])}")
            check(values.get(f"E_BestResultPlayer{player}") == str(max(SCRIPT[player])),
                  f"player {player}: best second {values.get(f'E_BestResultPlayer{player}')}, "
                  f"typed {max(SCRIPT[player])}")
        scores = {player: max(SCRIPT[player]) * sum(SCRIPT[player]) for player in (1, 2)}
        wanted = (f"Spieler 1 hat mit {scores[1]} Punkten gewonnen!" if scores[1] > scores[2] else
                  f"Spieler 2 hat mit {scores[2]} Punkten gewonnen!")
        check(verdict == wanted, f"the verdict {verdict!r}")
        wanted_statuses = (["Bereit zum spielen..."] + [f"Spielbeginn in {n}s" for n in (4, 3, 2, 1)]
                           + [f"Spielzeit -{n}s" for n in range(29, 0, -1)] + [wanted])
        check(statuses() == wanted_statuses, "every status of the match, in order")
        said = wait_until(lambda: [w[5:] for _, w in browser.evaluate("window.seen") if w.startswith("said ")][-1:]
                          == [wanted], 5, "the verdict announced")
        check(bool(said), "the verdict announced to a screen reader, once the keys are quiet")

        # What a screen reader gets from the browser: the announcements and
        # the readout in the page's accessibility tree.
        nodes = browser.call("Accessibility.getFullAXTree")["nodes"]
        texts = [n.get("name", {}).get("value", "") for n in nodes if not n.get("ignored")]
        total = f"Clicks Total: {sum(SCRIPT[1])}"
        check(any(wanted in text for text in texts) and any(total in text for text in texts),
              "the verdict and the fields in the page's accessibility tree, for a screen reader")

        # Both charts, pixel for pixel, against the pictures drawn here.
        for player in (1, 2):
            bx, by, bw, bh = boxes[f"Chart_Player{player}"]
            shot = browser.screenshot(x + bx, y + menu_height + by, bw, bh)
            shot.save(os.path.join(artefacts, f"chart{player}-page.ppm"))
            face, light, shadow = shot.pixel(2, 2), shot.pixel(0, 1), shot.pixel(bw - 1, 1)
            reference = chart_reference(SCRIPT[player], face, light, shadow, bw, bh)
            differing = [(i // 3 % bw, i // 3 // bw) for i in range(0, len(reference), 3)
                         if reference[i:i + 3] != shot.rgb[i:i + 3]]
            check(not differing and light != shadow,
                  f"chart of player {player} on the page, pixel for pixel as its rules draw the counts "
                  f"({len(differing)} pixels differ, first {differing[:5]})")

        # The close question: "Nein" keeps the game, "Ja" ends it.
        desktop.key("alt+d", "b")
        wait_until(lambda: window(browser, "Bestätigung"), 10, "the close question")
        desktop.key("n")
        check(wait_until(lambda: not window(browser, "Bestätigung"), 10, "the question gone"),
              "Datei → Beenden asks; N (Nein) answers")
        check(window(browser, "Klopfomat") and browser.evaluate("document.getElementById('note').hidden"),
              "Nein: the game goes on")
        cx, cy, cw, ch = window(browser, "Klopfomat")["close"]
        click(browser, cx + cw / 2, cy + ch / 2)
        wait_until(lambda: window(browser, "Bestätigung"), 10, "the close question again")
        desktop.key("j")
        browser.wait("!document.getElementById('note').hidden", 10, "the page's end note")
        message = browser.evaluate("document.getElementById('message').textContent")
        again = browser.evaluate("!document.getElementById('again').hidden")
        check(message == "Klopfomat ist beendet." and again and not browser.evaluate(WINDOWS),
              f"the close box asks; J (Ja) ends the game, the page says {message!r} and offers to play again")
        console = browser.console()
        check(not any("error" in line.lower() or "abort" in line.lower() for line in console),
              f"nothing went wrong on the page's console ({len(console)} lines)")
        with open(os.path.join(artefacts, "console.txt"), "w") as out:
            out.write("\n".join(console))
    finally:
        if browser:
            browser.close()
        server.close()
        desktop.close()
    return summary()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
