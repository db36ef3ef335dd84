#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the browser release: the folder klopfomat-VERSION-web/ with the
page, Qt's loader, the game's JavaScript and WebAssembly, the icon and the
licence texts, and a zip of it beside. Any static web host serves the
folder as it is. The same inputs give the same folder and zip to the
byte: the files carry the release date, not the time of the run, and the
zip's entries are sorted."""
import argparse
import calendar
import os
import shutil
import sys
import zipfile


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the game's build folder (klopfomat.js, .wasm, qtloader.js)")
    parser.add_argument("--page", required=True, help="the page, index.html")
    parser.add_argument("--icon", required=True)
    parser.add_argument("--source", required=True, help="the project's source folder")
    parser.add_argument("--qt-prefix", required=True)
    parser.add_argument("--face-licence", required=True, help="the copyright of the face in the program")
    parser.add_argument("--version", required=True)
    parser.add_argument("--date", required=True, help="the release date, YYYY-MM-DD")
    parser.add_argument("--out", required=True, help="the folder in which the release folder and zip are made")
    args = parser.parse_args()

    top = f"klopfomat-{args.version}-web"
    files = {
        "index.html": args.page,
        "qtloader.js": os.path.join(args.program, "qtloader.js"),
        "klopfomat.js": os.path.join(args.program, "klopfomat.js"),
        "klopfomat.wasm": os.path.join(args.program, "klopfomat.wasm"),
        "klopfomat.png": args.icon,
        "licenses/klopfomat/GPL-3.0-or-later.txt": os.path.join(args.source, "LICENSES", "GPL-3.0-or-later.txt"),
        "licenses/fonts-liberation/copyright": args.face_licence,
    }
    qt_licences = os.path.join(args.qt_prefix, "licenses")
    for name in sorted(os.listdir(qt_licences)):
        files[f"licenses/qt/{name}"] = os.path.join(qt_licences, name)
    for entry, path in files.items():
        if not os.path.isfile(path):
            sys.exit(f"make-web-release.py: {path} is missing (for {entry})")

    year, month, day = (int(part) for part in args.date.split("-"))
    stamp = calendar.timegm((year, month, day, 0, 0, 0))
    folder = os.path.join(args.out, top)
    shutil.rmtree(folder, ignore_errors=True)
    for entry, path in sorted(files.items()):
        target = os.path.join(folder, entry)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(path, target)
        os.chmod(target, 0o644)
        os.utime(target, (stamp, stamp))

    zip_path = os.path.join(args.out, top + ".zip")
    partial = zip_path + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for entry in sorted(files):
            info = zipfile.ZipInfo(f"{top}/{entry}", date_time=(year, month, day, 0, 0, 0))
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, entry), "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
    os.replace(partial, zip_path)
    print(folder)


if __name__ == "__main__":
    main()
