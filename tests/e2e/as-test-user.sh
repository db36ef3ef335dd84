#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as an ordinary user in a D-Bus session of its own: sway
# refuses to run as root, and the test, the game and the accessibility bus
# must share one user's session. As root (as CI runs), the system user
# klopfomat-e2e is created once and reused. Files the command is given that
# the user cannot read (a checkout below /root is out of its reach) are
# copied to a scratch folder, with the Python modules beside a script;
# ARTEFACTS is written there and copied back. Nothing is left behind but the user.
# Otherwise the command runs as the calling user.
# Usage: as-test-user.sh ARTEFACTS COMMAND [ARGUMENTS...]
set -euo pipefail
artefacts=$1; shift
mkdir -p "$artefacts"
if [[ $(id -u) -ne 0 ]]; then
    exec dbus-run-session -- "$@"
fi

user=klopfomat-e2e
if ! id "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/klopfomat-e2e-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir -p "$scratch/home" "$scratch/artefacts"
command=()
for argument in "$@"; do
    if [[ $argument == "$artefacts" ]]; then
        command+=("$scratch/artefacts")
    elif [[ -f $argument ]] && ! runuser -u "$user" -- test -r "$argument"; then
        staged=$scratch/$(printf '%s' "$(dirname "$argument")" | md5sum | cut -c1-8)
        mkdir -p "$staged"
        cp -p "$argument" "$staged/"
        [[ $argument == *.py ]] && cp -p "$(dirname "$argument")"/*.py "$staged/"
        command+=("$staged/$(basename "$argument")")
    else
        command+=("$argument")
    fi
done
chown -R "$user:" "$scratch/home" "$scratch/artefacts"
status=0
runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$scratch/home" \
    TMPDIR="$scratch/home" LANG=C.UTF-8 dbus-run-session -- "${command[@]}" || status=$?
cp -r "$scratch/artefacts/." "$artefacts/" 2>/dev/null || true
exit $status
