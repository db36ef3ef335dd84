# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The browser release as a player opens it: the folder served on
127.0.0.1, a browser in a normal window on the tests' X server (real X key
events, the browser's own shortcuts included), and the page read over the
browser's remote protocol (Chromium's DevTools protocol): its elements, its
script's values, pictures of what it shows. Firefox ESR is only typed into:
its page tells the test's server what it saw."""

import base64
import functools
import http.server
import json
import os
import struct
import subprocess
import threading
import urllib.request
import zlib

import websocket

from realwindow import popen, wait_until


class Server:
    """The folder on http://127.0.0.1:PORT/, from a thread of the test; with
    record, what a page posts to that path is kept (as JSON)."""

    def __init__(self, folder, record=None):
        self._recorded = []
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.record_path, self.httpd.recorded = record, self._recorded
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def recorded(self):
        return list(self._recorded)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly while it downloads only when it comes as
    # application/wasm.
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path != self.server.record_path:
            self.send_error(404)
            return
        self.server.recorded.append(json.loads(body))
        self.send_response(204)
        self.end_headers()

    def log_message(self, *args):
        pass


class Picture:
    """An RGB picture: width, height and the bytes, row by row."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def save(self, path):
        """As a PPM, which any picture viewer opens."""
        with open(path, "wb") as out:
            out.write(b"P6 %d %d 255\n" % (self.width, self.height) + self.rgb)

    @staticmethod
    def from_png(data):
        """The pixels of an 8-bit, non-interlaced PNG in RGB or RGBA, as the
        browser makes its screenshots."""
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        at, idat, header = 8, b"", None
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                idat += body
            at += 12 + length
        width, height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise ValueError(f"a PNG this reader does not know (depth {depth}, colour {colour})")
        channels = 3 if colour == 2 else 4
        raw = zlib.decompress(idat)
        stride = width * channels
        rows, previous = [], bytearray(stride)
        for y in range(height):
            kind = raw[y * (stride + 1)]
            line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up = previous[i]
                up_left = previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    p = left + up - up_left
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                    predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                    line[i] = (line[i] + predictor) & 0xFF
            rows.append(bytes(line))
            previous = line
        rgb = b"".join(rows)
        if channels == 4:
            rgb = b"".join(rgb[i:i + 3] for i in range(0, len(rgb), 4))
        return Picture(width, height, rgb)


class Chromium:
    """Debian's Chromium in a normal window on the desktop's X server, with
    a profile of its own below scratch, driven over its DevTools protocol."""

    def __init__(self, desktop, scratch, url="about:blank", extra=()):
        self.desktop = desktop
        self.profile = os.path.join(scratch, "chromium-profile")
        os.makedirs(self.profile, exist_ok=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        argv = [os.environ.get("KLOPFOMAT_CHROMIUM", "chromium"),
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                "--no-first-run", "--no-default-browser-check", "--disable-default-apps",
                "--disable-extensions", "--disable-sync", "--disable-component-update",
                "--password-store=basic", "--force-device-scale-factor=1",
                "--window-position=0,0", "--window-size=1024,768", *extra]
        if os.geteuid() == 0:
            argv.append("--no-sandbox")  # Chromium's sandbox refuses root
        self.log = open(os.path.join(scratch, "chromium.log"), "wb")
        self.process = popen(argv + [url], env=dict(desktop.env, HOME=desktop.home), stdout=self.log,
                             stderr=subprocess.STDOUT)
        port = wait_until(lambda: _read_port(port_file), 60, "Chromium's DevTools port")
        targets = wait_until(lambda: [t for t in _json(f"http://127.0.0.1:{port}/json/list") if t["type"] == "page"],
                             20, "Chromium's page")
        self.socket = websocket.create_connection(targets[0]["webSocketDebuggerUrl"], timeout=30,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            self.events.append(message)

    def evaluate(self, expression):
        """The value of a script expression in the page (awaited if a promise)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait(self, expression, timeout, what):
        """Waits until the expression is true; an error (the page not there
        yet) counts as false."""
        def holds():
            try:
                return self.evaluate(expression)
            except RuntimeError:
                return None
        return wait_until(holds, timeout, what)

    def screenshot(self, x, y, width, height):
        """What the page shows in a box of CSS pixels (one to one here)."""
        data = self.call("Page.captureScreenshot", format="png",
                         clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})["data"]
        return Picture.from_png(base64.b64decode(data))

    def console(self):
        """What the page printed to its console so far."""
        self.call("Runtime.evaluate", expression="0")  # collects the events waiting
        return [" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
                for e in self.events if e.get("method") == "Runtime.consoleAPICalled"]

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        _end(self.process)
        self.log.close()


class Firefox:
    """Firefox ESR in a normal window, with a profile of its own."""

    def __init__(self, desktop, scratch, url):
        profile = os.path.join(scratch, "firefox-profile")
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in (("browser.shell.checkDefaultBrowser", "false"),
                                ("browser.aboutwelcome.enabled", "false"),
                                ("datareporting.policy.dataSubmissionEnabled", "false"),
                                ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                                ("browser.startup.homepage_override.mstone", '"ignore"'),
                                ("browser.tabs.warnOnClose", "false")):
                prefs.write(f"user_pref({name!r}, {value});\n".replace("'", '"'))
        self.log = open(os.path.join(scratch, "firefox.log"), "wb")
        self.process = popen(["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                              "--width", "1024", "--height", "768", url],
                             env=dict(desktop.env, HOME=desktop.home, MOZ_CRASHREPORTER_DISABLE="1"),
                             stdout=self.log, stderr=subprocess.STDOUT)

    def close(self):
        _end(self.process)
        self.log.close()


def _end(process):
    """Ends a browser, asked first."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def _read_port(path):
    try:
        with open(path) as port:
            return port.readline().strip() or None
    except FileNotFoundError:
        return None


def _json(url):
    try:
        with urllib.request.urlopen(url, timeout=5) as answer:
            return json.load(answer)
    except OSError:
        return []
