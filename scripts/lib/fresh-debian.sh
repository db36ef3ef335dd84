# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that try the project on a fresh Debian: makes a
# minimal system with debootstrap below $work/root and removes it again at
# exit, with its mounts and the processes running in it, also when the run
# is interrupted (a signal ends the running step first: lib/children.sh).
# Only the downloads stay, in the cache (the base system and apt's
# packages), so a second run fetches little. Expects release and work; sets
# root.
# Environment: KLOPFOMAT_CACHE (default ~/.cache/klopfomat), KLOPFOMAT_MIRROR
# (default: the Debian archive this machine's apt uses), KLOPFOMAT_KEEP_FRESH_DEBIAN=1
# to leave the system in place for a look.

[[ $(id -u) -eq 0 ]] || { echo "$0: debootstrap and chroot need root"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/children.sh"

source "$(dirname "${BASH_SOURCE[0]}")/debian-archive.sh"
mirror=${KLOPFOMAT_MIRROR:-$(machines_debian_archive || true)}
[[ -n $mirror ]] || { echo "$0: no Debian archive found in this machine's apt sources: name one in KLOPFOMAT_MIRROR"; exit 1; }
cache=${KLOPFOMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/klopfomat}
root=$work/root
base=$cache/debian-$release-minbase.tar
archives=$cache/apt-archives-$release
# The base system is made anew once it is a week old: the packages a fresh
# machine would get move on, and a long-kept base would hide that.
base_max_age_days=7

# Every process whose root lies below the work folder (the fresh system, or
# debootstrap's staging one): left over from a test that was cut short, it
# would hold the mounts.
end_processes() {
    local pid link
    for _ in 1 2 3 4 5; do
        local found=0
        for link in /proc/[0-9]*/root; do
            pid=${link#/proc/}; pid=${pid%/root}
            case $(readlink "$link" 2>/dev/null) in
                "$work"/*) kill -KILL "$pid" 2>/dev/null || true; found=1 ;;
            esac
        done
        [[ $found -eq 0 ]] && return 0
        sleep 0.2
    done
}
# Every mount below the work folder, the deepest first; those of a run that
# was killed too (this run's own list would not know them).
mounts_below_work() {
    findmnt -rn -o TARGET | grep -F "$work/" | sort -r
}
unmount_all() {
    local target
    while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target" || true
    done < <(mounts_below_work)
}
# Ends what runs in the work folder and unmounts it; removes it unless
# something is still mounted there (rm would reach into the mount) or
# keep is asked for.
clear_work() { # [keep]
    end_processes
    unmount_all
    if [[ -n $(mounts_below_work) ]]; then
        echo "$(basename "$0"): still mounted below $work; left in place:"
        mounts_below_work
        return 1
    fi
    [[ ${1:-} == keep ]] || rm -rf --one-file-system "$work"
}
cleanup() {
    local keep=
    [[ ${KLOPFOMAT_KEEP_FRESH_DEBIAN:-0} == 1 ]] && keep=keep
    clear_work $keep || true
}
trap cleanup EXIT
mount_in() { # type source target [options]
    mkdir -p "$root/$3"
    mount -t "$1" ${4:+-o "$4"} "$2" "$root/$3"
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
if [[ -d $work ]]; then
    clear_work || exit 1
fi
mkdir -p "$cache" "$archives" "$root"

# --- the base system, made once and then unpacked from the cache -----------
if [[ -s $base && -n $(find "$base" -mtime +$((base_max_age_days - 1))) ]]; then
    echo "== the cached $release base is older than $base_max_age_days days: made anew"
    rm -f "$base"
fi
if [[ ! -s $base ]]; then
    echo "== debootstrap $release (minbase) from $mirror"
    staging=$work/debootstrap
    make_base() {
        clear_work keep || return 1
        rm -rf --one-file-system "$staging"
        run_child debootstrap --variant=minbase "$release" "$staging" "$mirror" >"$work/debootstrap.log" 2>&1 \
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

# What a real machine gives a chroot: a root that is a mount point (a mount
# namespace of a test's own changes its propagation), kernel interfaces, a
# terminal, shared memory, name resolution; and no services started by
# package scripts.
mount --bind "$root" "$root"
mount_in proc proc proc
mount_in sysfs sysfs sys
mount_in devpts devpts dev/pts newinstance,ptmxmode=0666
mount_in tmpfs tmpfs dev/shm mode=1777
mount_in tmpfs tmpfs run mode=0755
mount --bind "$archives" "$root/var/cache/apt/archives"
# Qt for Windows and for the browser, built once per Qt version, shared as
# the packages are.
for qt_cache in qt-windows qt-web; do
    mkdir -p "$cache/$qt_cache" "$root/root/.cache/klopfomat/$qt_cache"
    mount --bind "$cache/$qt_cache" "$root/root/.cache/klopfomat/$qt_cache"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
# apt keeps what it downloads (in the cache), and tries again on a bad answer.
printf 'APT::Keep-Downloaded-Packages "true";\nAcquire::Retries "5";\n' >"$root/etc/apt/apt.conf.d/90klopfomat"
rm -f "$root/etc/apt/apt.conf.d/docker-clean"


# Runs a command in the fresh system as root, with a clean environment.
in_fresh_debian() {
    run_child chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}
