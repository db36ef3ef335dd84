# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that try the project on a fresh Debian: makes a
# minimal system with debootstrap below $work/root and removes it again at
# exit, with its mounts and the processes running in it. Only the downloads
# stay, in the cache (the base system and apt's packages), so a second run
# fetches little. Expects release and work; sets root.
# Environment: KLOPFOMAT_CACHE (default ~/.cache/klopfomat), KLOPFOMAT_MIRROR
# (default deb.debian.org), KLOPFOMAT_KEEP_FRESH_DEBIAN=1 to leave the
# system in place for a look.

[[ $(id -u) -eq 0 ]] || { echo "$0: debootstrap and chroot need root"; exit 1; }
mirror=${KLOPFOMAT_MIRROR:-http://deb.debian.org/debian}
cache=${KLOPFOMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/klopfomat}
root=$work/root
base=$cache/debian-$release-minbase.tar
archives=$cache/apt-archives-$release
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


# Runs a command in the fresh system as root, with a clean environment.
in_fresh_debian() {
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}
