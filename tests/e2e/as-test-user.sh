#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as an ordinary user in a D-Bus session of its own: sway
# refuses to run as root, and the test, the game and the accessibility bus
# must share one user's session. As root (as CI runs), the system user
# klopfomat-e2e is created once and reused; its temporary folders go with
# the command. Otherwise the command runs as the calling user.
# Usage: as-test-user.sh WRITABLE_DIR COMMAND [ARGUMENTS...]
set -euo pipefail
writable=$1; shift
mkdir -p "$writable"
if [[ $(id -u) -ne 0 ]]; then
    exec dbus-run-session -- "$@"
fi

user=klopfomat-e2e
if ! id "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
fi
chown "$user:" "$writable"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/klopfomat-e2e-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chown "$user:" "$scratch"
# The user must reach the program and the test through every folder above.
for path in "$@"; do
    [[ -e $path ]] || continue
    runuser -u "$user" -- test -r "$path" || { echo "$user cannot read $path" >&2; exit 1; }
done
runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$scratch" TMPDIR="$scratch" \
    LANG=C.UTF-8 dbus-run-session -- "$@"
