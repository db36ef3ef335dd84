# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that build a Qt of their own (for Windows, for the
# browser): Debian's own source of the host's qt6-base, fetched from the
# archive this machine uses through a sources list of our own (the
# machine's apt configuration stays untouched), unpacked into WORK/source.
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
