#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Proves that the test command needs nothing installed beforehand: makes a
# minimal Debian system with debootstrap, copies the files git tracks into it
# (no .git, as in the source release) and runs scripts/test.sh there as root.
# The system lives below build/fresh-debian-RELEASE/ while it runs and is
# removed afterwards (scripts/lib/fresh-debian.sh; its environment applies).
# Usage: test-on-fresh-debian.sh RELEASE   (trixie, bookworm, ...)
set -euo pipefail
release=${1:?usage: test-on-fresh-debian.sh RELEASE}
cd "$(dirname "$0")/.."
source_dir=$PWD

git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || { echo "test-on-fresh-debian.sh: needs a git checkout to know the tracked files"; exit 1; }

work=$source_dir/build/fresh-debian-$release
source scripts/lib/fresh-debian.sh

# --- the project's files, as a release carries them -------------------------
# In root's home, which only root may enter (mode 0700), where root's own
# clone lands on a new machine: the tests that run as an ordinary user must
# manage without reaching the build folder.
checkout=/root/klopfomat
mkdir -p "$root$checkout"
git -C "$source_dir" ls-files -z | tar -C "$source_dir" --null -T - -cf - | tar -C "$root$checkout" -xf -
echo "== $(git -C "$source_dir" ls-files | wc -l) tracked files in $checkout, no .git"

# --- the README's test command, as a new user runs it ----------------------
echo "== scripts/test.sh on $release"
status=0
in_fresh_debian ${FUZZ_SECONDS:+FUZZ_SECONDS=$FUZZ_SECONDS} /bin/bash -c "cd $checkout && scripts/test.sh" \
    || status=$?
echo "== scripts/test.sh on a fresh $release: exit status $status"
exit $status
