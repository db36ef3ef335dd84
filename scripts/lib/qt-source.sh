# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that build a Qt of their own (for Windows, for the
# browser): the cache's lock and check, Debian's own source of the host's
# qt6-base, fetched from the archive this machine uses through a sources list
# of our own (the machine's apt configuration stays untouched) and unpacked
# into WORK/source, and the build's end in the cache. The script prints
# the installed folder on the file descriptor in $result.
# Environment: KLOPFOMAT_MIRROR (default: the archive this machine's apt uses).
source "$(dirname "${BASH_SOURCE[0]}")/debian-archive.sh"

fetch_qt_source() { # work qt_version
    local work=$1 qt_version=$2 mirror codename attempt
    mirror=${KLOPFOMAT_MIRROR:-$(machines_debian_archive || true)}
    [[ -n $mirror ]] || { echo "$0: no Debian archive found in this machine's apt sources: name one in KLOPFOMAT_MIRROR"; return 1; }
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
    printf 'deb-src %s %s main\ndeb-src %s %s-updates main\n' "$mirror" "$codename" "$mirror" "$codename" \
        >"$work/apt/sources.list"
    local apt_options=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                       -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt" -o Acquire::Retries=5
                       -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
    for attempt in 1 2 3; do
        apt-get "${apt_options[@]}" -qq update \
            && (cd "$work" && apt-get "${apt_options[@]}" -qq source --download-only "qt6-base=$qt_version") \
            && break
        echo "fetching qt6-base $qt_version failed (attempt $attempt)"
        [[ $attempt -lt 3 ]] || return 1
        sleep $((attempt * 20))
    done
    echo "== qt6-base $qt_version from $mirror ($(du -sh "$work" | cut -f1))"
    (cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc source >/dev/null)
}

# One build at a time per Qt (two test runs sharing the cache wait here).
# A Qt found complete in the cache is printed and ends the script; else the
# source is unpacked into $work (set here, with $started).
qt_from_cache_or_source() { # what qt_cache prefix qt_version
    local what=$1 qt_cache=$2 prefix=$3 qt_version=$4
    exec {qt_lock}>"$prefix.lock"
    flock "$qt_lock"
    if [[ -f $prefix/.complete ]]; then
        echo "== $what from the cache: $prefix"
        echo "$prefix" >&"$result"
        exit 0
    fi
    started=$(date +%s)
    work=$qt_cache/work-$qt_version
    rm -rf "$work" "$prefix.partial"
    fetch_qt_source "$work" "$qt_version"
}

# Builds the Qt configured in $work/build and installs it into
# PREFIX.partial, with the licences a release ships beside it.
qt_build_and_install() { # prefix
    cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 \
        || { grep -B2 -A20 -m3 "FAILED:" "$work/build.log" || tail -n 40 "$work/build.log"; exit 1; }
    cmake --install "$work/build" >/dev/null
    mkdir -p "$1.partial/licenses"
    cp -r "$work/source/LICENSES/." "$1.partial/licenses/"
    cp "$work/source/debian/copyright" "$1.partial/licenses/debian-copyright"
}

# Marks the installed Qt complete, moves it into its place in the cache and
# prints it.
qt_complete() { # what prefix qt_version
    echo "$3" >"$2.partial/.complete"
    mv "$2.partial" "$2"
    rm -rf "$work"
    echo "== $1 built in $(( ($(date +%s) - started) / 60 )) min, $(du -sh "$2" | cut -f1) installed"
    echo "$2" >&"$result"
}
