#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the Windows release: one zip with the game's .exe, every DLL it
loads that Windows does not have (found by following the imports from the
.exe and the plugins, in Qt's folder and the cross compiler's), Qt's
platform and style plugins, the licence texts and a README for players.
The same inputs give the same zip to the byte: the entries are sorted and
carry the release date, not the files' times."""
import argparse
import array
import os
import calendar
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

def plugins(folder):
    """The plugins the game loads: the Windows platform and every style Qt
    built for it (qwindowsvistastyle up to Qt 6.6, qmodernwindowsstyle
    after), as paths below folder."""
    chosen = ["platforms/qwindows.dll"]
    chosen += sorted(f"styles/{name}" for name in os.listdir(os.path.join(folder, "styles"))
                     if name.endswith(".dll"))
    return chosen


def imports(objdump, path):
    """The DLL names a Windows program or library imports."""
    out = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"^\s*DLL Name: (\S+)", out, re.MULTILINE)


def locate(name, qt_bin, compiler):
    """The file of the DLL named, from Qt or the compiler's runtime; None
    for one of Windows's own (neither has it)."""
    candidate = os.path.join(qt_bin, name)
    if os.path.isfile(candidate):
        return candidate
    found = subprocess.run([compiler, f"-print-file-name={name}"], check=True, capture_output=True,
                           text=True).stdout.strip()
    return found if os.path.isabs(found) and os.path.isfile(found) else None


def package_copyright(path):
    """The Debian copyright file of the package a file comes from."""
    owner = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], capture_output=True, text=True)
    if owner.returncode != 0:
        return None
    package = owner.stdout.split(":")[0]
    copyright = f"/usr/share/doc/{package}/copyright"
    return (package, copyright) if os.path.isfile(copyright) else None


def pe_checksum(image, at):
    """The PE checksum of image, whose checksum field is at the offset given:
    its 16-bit words added with end-around carry, the field itself left
    out, plus the length."""
    padded = image + b"\0" * (len(image) % 2)
    words = array.array("H", padded)  # little-endian on every host this runs on
    total = sum(words) - words[at // 2] - words[at // 2 + 1]
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(image)) & 0xFFFFFFFF


def contents(path, strip, stamp):
    """The bytes that go into the zip: a program or DLL without its symbols
    (the runtime's libstdc++ shrinks from 23 MB to 2), with the release's
    time in its header where strip writes the time of the run, and its
    checksum made anew; anything else as is."""
    if not path.endswith((".exe", ".dll")):
        with open(path, "rb") as source:
            return source.read()
    with tempfile.TemporaryDirectory() as scratch:
        stripped = os.path.join(scratch, os.path.basename(path))
        subprocess.run([strip, "--strip-unneeded", "-o", stripped, path], check=True)
        with open(stripped, "rb") as result:
            image = bytearray(result.read())
    header = struct.unpack_from("<I", image, 0x3C)[0]  # where the PE header starts
    if image[header:header + 4] != b"PE\0\0":
        sys.exit(f"make-zip.py: {path} is no PE file")
    struct.pack_into("<I", image, header + 8, stamp)  # the COFF header's time stamp
    checksum_at = header + 24 + 64  # in the optional header, the same for PE32+
    struct.pack_into("<I", image, checksum_at, pe_checksum(bytes(image), checksum_at))
    return bytes(image)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--qt-prefix", required=True)
    parser.add_argument("--compiler", required=True, help="the cross compiler, asked for its runtime DLLs")
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--strip", required=True, help="strips the programs and DLLs of their symbols")
    parser.add_argument("--source", required=True, help="the project's source folder")
    parser.add_argument("--readme", required=True, help="the players' README")
    parser.add_argument("--version", required=True)
    parser.add_argument("--date", required=True, help="the release date, YYYY-MM-DD")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    qt_bin = os.path.join(args.qt_prefix, "bin")
    top = f"klopfomat-{args.version}"
    files = {f"{top}/klopfomat.exe": args.exe}
    for plugin in plugins(os.path.join(args.qt_prefix, "plugins")):
        files[f"{top}/{plugin}"] = os.path.join(args.qt_prefix, "plugins", plugin)

    # Follow the imports from the .exe and the plugins to every DLL needed.
    pending = list(files.values())
    seen = set()
    copyrights = {}
    while pending:
        for name in imports(args.objdump, pending.pop()):
            if name.lower() in seen:
                continue
            seen.add(name.lower())
            path = locate(name, qt_bin, args.compiler)
            if path is None:
                continue  # Windows's own
            files[f"{top}/{name}"] = path
            pending.append(path)
            if not path.startswith(qt_bin):
                found = package_copyright(path)
                if found:
                    copyrights[found[0]] = found[1]

    licences = f"{top}/licenses"
    files[f"{licences}/klopfomat/GPL-3.0-or-later.txt"] = os.path.join(args.source, "LICENSES",
                                                                        "GPL-3.0-or-later.txt")
    qt_licences = os.path.join(args.qt_prefix, "licenses")
    for name in sorted(os.listdir(qt_licences)):
        files[f"{licences}/qt/{name}"] = os.path.join(qt_licences, name)
    for package, path in copyrights.items():
        files[f"{licences}/{package}/copyright"] = path
    files[f"{top}/README.txt"] = args.readme

    for entry, path in files.items():
        if not os.path.isfile(path):
            sys.exit(f"make-zip.py: {path} is missing (for {entry})")
    year, month, day = (int(part) for part in args.date.split("-"))
    stamp = calendar.timegm((year, month, day, 0, 0, 0))
    partial = args.out + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for entry in sorted(files):
            info = zipfile.ZipInfo(entry, date_time=(year, month, day, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # as made on Windows: no Unix owner or mode
            info.external_attr = 0
            archive.writestr(info, contents(files[entry], args.strip, stamp), compresslevel=9)
    os.replace(partial, args.out)
    print(f"{args.out}: {len(files)} files, {os.path.getsize(args.out) // 1024} KiB")


if __name__ == "__main__":
    main()
