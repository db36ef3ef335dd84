#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Proves that the test command needs nothing installed beforehand: makes a
# minimal Debian system with debootstrap, copies the files git tracks into it
# (no .git, as in the source release) and runs scripts/test.sh there as root.
# The system lives below build/fresh-debian-RELEASE/ while it runs and is
# removed afterwards, with its mounts and processes; only the downloads stay,
# in CACHE (default ~/.cache/klopfomat), so a second run fetches little.
# Usage: test-on-fresh-debian.sh RELEASE   (trixie, bookworm, ...)
# Environment: KLOPFOMAT_CACHE; KLOPFOMAT_MIRROR (default deb.debian.org);
# KLOPFOMAT_KEEP_FRESH_DEBIAN=1 leaves the system in place for a look.
set -euo pipefail
release=${1:?usage: test-on-fresh-debian.sh RELEASE}
cd "$(dirname "$0")/.."
source_dir=$PWD
mirror=${KLOPFOMAT_MIRROR:-http://deb.debian.org/debian}
cache=${KLOPFOMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/klopfomat}
base=$cache/debian-$release-minbase.tar
archives=$cache/apt-archives-$release

[[ $(id -u) -eq 0 ]] || { echo "test-on-fresh-debian.sh: debootstrap and chroot need root"; exit 1; }
git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || { echo "test-on-fresh-debian.sh: needs a git checkout to know the tracked files"; exit 1; }

work=$source_dir/build/fresh-debian-$release
root=$work/root
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    mounted=()
}
# Every process whose root is the fresh system: left over from a test that
# was cut short, it would hold the mounts.
end_processes() {
    local pid link
    for _ in 1 2 3 4 5; do
        local found=0
        for link in /proc/[0-9]*/root; do
            pid=${link#/proc/}; pid=${pid%/root}
            [[ $(readlink "$link" 2>/dev/null) == "$root" ]] || continue
            kill -KILL "$pid" 2>/dev/null || true
            found=1
        done
        [[ $found -eq 0 ]] && return 0
        sleep 0.2
    done
}
cleanup() {
    end_processes
    unmount_all
    if findmnt -rn -o TARGET | grep -q "^$root"; then
        echo "test-on-fresh-debian.sh: still mounted below $root; left in place"
        return
    fi
    [[ ${KLOPFOMAT_KEEP_FRESH_DEBIAN:-0} == 1 ]] || rm -rf --one-file-system "$work"
}
trap cleanup EXIT
mount_in() { # type source target [options]
    mkdir -p "$root/$3"
    mount -t "$1" ${4:+-o "$4"} "$2" "$root/$3"
    mounted+=("$root/$3")
}
retry() { # command...: tries three times, a minute apart at most
    local attempt
    for attempt in 1 2 3; do
        "$@" && return 0
        echo "attempt $attempt failed: $*"
        [[ $attempt -lt 3 ]] && sleep $((attempt * 20))
    done
    return 1
}

# A previous run that was killed may have left its system: start anew.
[[ -d $work ]] && { end_processes; rm -rf --one-file-system "$work"; }
mkdir -p "$cache" "$archives" "$root"

# --- the base system, made once and then unpacked from the cache -----------
if [[ ! -s $base ]]; then
    echo "== debootstrap $release (minbase) from $mirror"
    staging=$work/debootstrap
    make_base() {
        rm -rf --one-file-system "$staging"
        debootstrap --variant=minbase "$release" "$staging" "$mirror" >"$work/debootstrap.log" 2>&1 \
            || { tail -n 20 "$work/debootstrap.log"; return 1; }
    }
    retry make_base
    rm -rf "$staging"/var/cache/apt/archives/*.deb
    tar -C "$staging" --numeric-owner -cf "$base.partial" .
    mv "$base.partial" "$base"
    rm -rf --one-file-system "$staging"
fi
echo "== fresh $release from $base"
tar -C "$root" --numeric-owner -xf "$base"

# What a real machine gives a chroot: kernel interfaces, a terminal, shared
# memory, name resolution; and no services started by package scripts.
mount_in proc proc proc
mount_in sysfs sysfs sys
mount_in devpts devpts dev/pts newinstance,ptmxmode=0666
mount_in tmpfs tmpfs dev/shm mode=1777
mount_in tmpfs tmpfs run mode=0755
mount --bind "$archives" "$root/var/cache/apt/archives"
mounted+=("$root/var/cache/apt/archives")
cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
# apt keeps what it downloads (in the cache), and tries again on a bad answer.
printf 'APT::Keep-Downloaded-Packages "true";\nAcquire::Retries "5";\n' >"$root/etc/apt/apt.conf.d/90klopfomat"
rm -f "$root/etc/apt/apt.conf.d/docker-clean"

# --- the project's files, as a release carries them -------------------------
checkout=/src/klopfomat
mkdir -p "$root$checkout"
git -C "$source_dir" ls-files -z | tar -C "$source_dir" --null -T - -cf - | tar -C "$root$checkout" -xf -
echo "== $(git -C "$source_dir" ls-files | wc -l) tracked files in $checkout, no .git"

# --- the README's test command, as a new user runs it ----------------------
echo "== scripts/test.sh on $release"
status=0
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb ${FUZZ_SECONDS:+FUZZ_SECONDS=$FUZZ_SECONDS} \
    /bin/bash -c "cd $checkout && scripts/test.sh" || status=$?
echo "== scripts/test.sh on a fresh $release: exit status $status"
exit $status
