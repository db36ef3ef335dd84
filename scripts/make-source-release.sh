#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the source release klopfomat-VERSION.tar.xz in OUTPUT_DIR from the
# files git tracks, as they stand in the work tree. The same tree gives the
# same bytes: names sorted, owner root, permissions from git's modes, every
# time the last commit's (or SOURCE_DATE_EPOCH), xz single-threaded.
# Usage: make-source-release.sh SOURCE_DIR VERSION OUTPUT_DIR
set -euo pipefail
source_dir=$1
version=$2
output_dir=$3
name=klopfomat-$version
git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || { echo "make-source-release.sh: $source_dir is not a git checkout; the release is made from git's files"; exit 1; }
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
mkdir -p "$output_dir"
tarball=$output_dir/$name.tar.xz
git -C "$source_dir" ls-files -z | LC_ALL=C sort -z \
    | tar -C "$source_dir" --null --no-recursion -T - \
          --format=gnu --owner=0 --group=0 --numeric-owner --mtime="@$epoch" \
          --mode='u+rw,go-w,go+rX' --transform="s,^,$name/," -cf - \
    | xz -9 --threads=1 -c >"$tarball.partial"
mv "$tarball.partial" "$tarball"
echo "$tarball"
