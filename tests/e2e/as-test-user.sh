#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as an ordinary user in a D-Bus session of its own: sway
# refuses to run as root, and the test, the game and the accessibility bus
# must share one user's session. As root, the command runs as USER, which
# must exist (the test creates no user); otherwise as the calling user, and
# USER may be empty. Files the command is given that USER cannot read (a
# checkout below /root is out of its reach) are copied to a scratch folder
# beside ARTEFACTS, with the Python modules and packages beside a script;
# ARTEFACTS is written there and copied back; it is removed at the end. Where USER cannot
# reach the scratch folder either (every folder of a build below /root), the
# command runs in a mount namespace of its own that shows the scratch
# folder at /mnt: nothing outside the build folder is written, and nothing
# outside the namespace sees the change.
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
trap 'rm -rf "$scratch"' EXIT
# Where USER finds the scratch folder, and what shows it there.
seen=$scratch
namespace=()
if ! runuser -u "$user" -- test -x "$scratch"; then
    seen=/mnt
    namespace=(unshare --mount --propagation private -- sh -c 'mount --bind "$0" /mnt && exec "$@"' "$scratch")
    echo "as-test-user.sh: $user cannot reach $scratch: shown at $seen in a mount namespace of the test's own"
fi
mkdir -p "$scratch/home" "$scratch/artefacts"
command=()
for argument in "$@"; do
    if [[ $argument == "$artefacts" ]]; then
        command+=("$seen/artefacts")
    elif [[ -f $argument ]] && ! runuser -u "$user" -- test -r "$argument"; then
        staged=$(printf '%s' "$(dirname "$argument")" | md5sum | cut -c1-8)
        mkdir -p "$scratch/$staged"
        cp -p "$argument" "$scratch/$staged/"
        if [[ $argument == *.py ]]; then
            cp -p "$(dirname "$argument")"/*.py "$scratch/$staged/"
            for package in "$(dirname "$argument")"/*/__init__.py; do
                [[ -f $package ]] || continue
                package=$(dirname "$package")
                mkdir -p "$scratch/$staged/$(basename "$package")"
                cp -p "$package"/*.py "$scratch/$staged/$(basename "$package")/"
            done
        fi
        command+=("$seen/$staged/$(basename "$argument")")
    else
        command+=("$argument")
    fi
done
chown -R "$user:" "$scratch/home" "$scratch/artefacts"
status=0
"${namespace[@]}" runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$seen/home" \
    ${KLOPFOMAT_E2E_TIMEOUT:+KLOPFOMAT_E2E_TIMEOUT=$KLOPFOMAT_E2E_TIMEOUT} \
    ${KLOPFOMAT_WITHOUT:+KLOPFOMAT_WITHOUT=$KLOPFOMAT_WITHOUT} \
    TMPDIR="$seen/home" LANG=C.UTF-8 dbus-run-session -- "${command[@]}" || status=$?
cp -r "$scratch/artefacts/." "$artefacts/" 2>/dev/null || true
exit $status
