#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the browser release's folder on 127.0.0.1 only (nobody else on
the network reaches it) and opens the page in the desktop's browser, until
Ctrl-C. Any static web host serves the same folder as it is; this one only
makes sure that .wasm goes out as application/wasm, which browsers want
for compiling while they download.

Usage: serve-web.py FOLDER [--port N] [--no-browser]"""
import argparse
import functools
import http.server
import webbrowser


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8337)
    parser.add_argument("--no-browser", action="store_true")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port),
                                             functools.partial(Handler, directory=args.folder))
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    print(f"Klopfomat im Browser: {url}  (Ctrl-C beendet den Server)", flush=True)
    if not args.no_browser:
        webbrowser.open(url)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
