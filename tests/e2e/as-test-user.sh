#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as an ordinary user in a D-Bus session of its own: sway
# refuses to run as root, and the test, the game and the accessibility bus
# must share one user's session. As root, the command runs as USER, which
# must exist (the test creates no user); otherwise as the calling user, and
# USER may be empty. Files the command is given that USER cannot read (a
# checkout below /root is out of its reach) are copied to a scratch folder,
# with the Python modules beside a script; ARTEFACTS is written there and
# copied back. The scratch folder lies beside ARTEFACTS where USER can reach
# it, else in TMPDIR; it is removed at the end.
# Usage: as-test-user.sh USER ARTEFACTS COMMAND [ARGUMENTS...]
set -euo pipefail
user=$1; artefacts=$2; shift 2
mkdir -p "$artefacts"
if [[ $(id -u) -ne 0 ]]; then
    exec dbus-run-session -- "$@"
fi
if [[ -z $user ]] || ! id "$user" >/dev/null 2>&1 || [[ $(id -u "$user") -eq 0 ]]; then
    echo "as-test-user.sh: as root, give an existing unprivileged user (KLOPFOMAT_TEST_USER), not '$user'"
    exit 1
fi

scratch=$(mktemp -d "$(dirname "$artefacts")/wayland-scratch-XXXXXX")
chmod 755 "$scratch"
if ! runuser -u "$user" -- test -x "$scratch"; then
    rm -rf "$scratch"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/klopfomat-e2e-XXXXXX")
    chmod 755 "$scratch"
fi
trap 'rm -rf "$scratch"' EXIT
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
