#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The browser release's figures, in Debian's Chromium in a normal window
on an X server (Xvfb), each run with a fresh profile:

- page open to the main window painted (navigation start to the first
  frame after the window is on the page), first load and reload;
- the ticks of a match as the page sees them (the status line's changes):
  their offsets from the schedule start + k × 1000 ms, median and worst,
  and the last tick's (drift over the match), beside the browser's own
  setInterval(1000) measured in the same page as the baseline;
- key to screen: a real X key press to the frame after the game shows it,
  against the same for a bare page's <input> echoing the key, in the same
  browser (the ratio is the figure);
- the download: every file of the folder that a page load fetches, gzip -9.

Usage: dbus-run-session -- bench_web.py RELEASE_FOLDER [RUNS]   (default 3)"""
import gzip
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "tests", "e2e"), os.path.join(HERE, "..", "..", "tests", "web")]

from realwindow import X11Desktop, wait_until  # noqa: E402
from webpage import Chromium, Server  # noqa: E402

PAINTED = """new Promise(done => {
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  const shown = [...(root ? root.querySelectorAll('.qt-window') : [])]
      .some(w => w.querySelector('.window-name')?.textContent === 'Klopfomat' && w.getBoundingClientRect().width > 0);
  if (!shown || document.getElementById('screen').hidden) { done(null); return; }
  requestAnimationFrame(() => setTimeout(() => done(performance.now())));
})"""

# Key to the frame after the key shows: the key press as the page first sees
# it, then the frame after a field's text (the game) or the input's value
# (the bare page) changed.
KEY_TO_FRAME = """(() => {
  window.keyTimes = []; let pressed = null;
  addEventListener('keydown', () => { pressed = performance.now(); }, true);
  const shown = () => { const at = pressed; pressed = null;
    if (at !== null) requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - at))); };
  const readout = document.getElementById('readout');
  if (readout) new MutationObserver(shown).observe(readout, {subtree: true, attributes: true, attributeFilter: ['data-value']});
  const echo = document.getElementById('echo');
  if (echo) echo.addEventListener('input', shown);
})()"""

TICKS = """(() => {
  window.ticks = []; window.intervals = []; let status = null;
  new MutationObserver(() => {
    const now = document.querySelector('#readout [data-name=status]')?.dataset.value;
    if (now !== status) { status = now; window.ticks.push([performance.now(), now]); }
  }).observe(document.getElementById('readout'), {subtree: true, attributes: true, attributeFilter: ['data-value']});
  new MutationObserver(() => window.ticks.push([performance.now(), 'said ' + document.getElementById('announcements').textContent]))
    .observe(document.getElementById('announcements'), {childList: true, subtree: true});
})()"""

BARE_PAGE = "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Echo</title></head>" \
            "<body><input id='echo' autofocus></body></html>"


def offsets(times):
    """Each time's offset from the schedule set by the first, 1000 ms apart."""
    return [t - (times[0] + 1000 * k) for k, t in enumerate(times)]


def one_run(folder, bare_folder):
    figures = {}
    desktop = X11Desktop()
    server, bare = Server(folder), Server(bare_folder)
    scratch = tempfile.mkdtemp(prefix="klopfomat-bench-web-")
    browser = Chromium(desktop, scratch)
    try:
        for load in ("first", "reload"):
            browser.call("Page.navigate", url="about:blank")
            browser.wait("location.href === 'about:blank' && document.readyState === 'complete'", 20, "a blank page")
            browser.call("Page.navigate", url=server.url)
            figures[f"open to painted, {load} (ms)"] = wait_until(lambda: browser.evaluate(PAINTED), 120,
                                                                  "the main window painted")
        browser.evaluate(TICKS)
        browser.evaluate(KEY_TO_FRAME)
        # Into the page (a page opened from the address bar leaves the
        # keyboard there), beside the game's window.
        desktop.xdotool("mousemove", "40", "700", "click", "1")
        # The browser's own timer, beside the game's, as the baseline.
        browser.evaluate("window.plain = []; setTimeout(() => { window.plain.push(performance.now());"
                         " setInterval(() => window.plain.push(performance.now()), 1000); }, 0)")
        desktop.key("alt+d", "n")
        time.sleep(0.5)  # the scenario's pace: a player's
        desktop.key("Return")
        wait_until(lambda: any(w == "said Los!" for _, w in browser.evaluate("window.ticks")), 10, "the keys open")
        for _ in range(25):
            desktop.key("a", "l", "s", "k", delay_ms=40)
            time.sleep(0.5)
        def tick_times():
            """The countdown's four texts, the silent fifth tick ("Los!"),
            the play ticks' texts and the verdict: 35 ticks, a second apart."""
            seen = browser.evaluate("window.ticks")
            start = next(i for i, (_, w) in enumerate(seen) if w == "Spielbeginn in 4s")
            return [t for t, w in seen[start:] if not w.startswith("said ") or w == "said Los!"][:35]

        ticks = wait_until(lambda: len(tick_times()) == 35 and tick_times(), 40, "the verdict")
        game = offsets(ticks)
        plain_times = browser.evaluate("window.plain")
        plain = offsets([t for t in plain_times if ticks[0] - 1000 <= t <= ticks[-1] + 1000])
        figures["tick offset median (ms)"] = statistics.median(abs(o) for o in game)
        figures["tick offset worst (ms)"] = max(abs(o) for o in game)
        figures["last tick's offset (ms)"] = game[-1]
        figures["setInterval offset median (ms)"] = statistics.median(abs(o) for o in plain)
        figures["setInterval last offset (ms)"] = plain[-1]
        figures["key to frame, game (ms)"] = statistics.median(browser.evaluate("window.keyTimes"))
        browser.call("Page.navigate", url=bare.url)
        browser.wait("document.getElementById('echo') && document.readyState === 'complete'", 20, "the bare page")
        browser.evaluate(KEY_TO_FRAME)
        browser.evaluate("document.getElementById('echo').focus()")
        for _ in range(25):
            desktop.key("a", "l", "s", "k", delay_ms=40)
            time.sleep(0.5)
        figures["key to frame, bare <input> (ms)"] = statistics.median(browser.evaluate("window.keyTimes"))
    finally:
        browser.close()
        server.close()
        bare.close()
        desktop.close()
    return figures


def main(folder, runs=3):
    bare_folder = tempfile.mkdtemp(prefix="klopfomat-bare-")
    with open(os.path.join(bare_folder, "index.html"), "w") as page:
        page.write(BARE_PAGE)
    results = [one_run(folder, bare_folder) for _ in range(int(runs))]
    print(f"| figure (median of {len(results)} runs) | value |")
    print("|---|---|")
    for name in results[0]:
        print(f"| {name} | {statistics.median(r[name] for r in results):.1f} |")
    game = statistics.median(r["key to frame, game (ms)"] for r in results)
    bare = statistics.median(r["key to frame, bare <input> (ms)"] for r in results)
    print(f"| key to frame, game / bare <input> | {game / bare:.2f} |")
    fetched = ["index.html", "qtloader.js", "klopfomat.js", "klopfomat.wasm", "klopfomat.png"]
    raw = sum(os.path.getsize(os.path.join(folder, f)) for f in fetched)
    packed = 0
    for name in fetched:
        with open(os.path.join(folder, name), "rb") as content:
            packed += len(gzip.compress(content.read(), 9))
    print(f"| download (KB), as is / gzip -9 | {raw / 1024:.0f} / {packed / 1024:.0f} |")


if __name__ == "__main__":
    main(*sys.argv[1:3])
