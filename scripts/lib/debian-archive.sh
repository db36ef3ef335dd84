# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that fetch from Debian's archive (a fresh system,
# Qt's sources for Windows): they use the archive the machine already uses.

# The Debian archive this machine's own apt sources name for its release
# (a local mirror, a proxy or a snapshot stays what it is): the first URI
# of a "deb" entry with the machine's codename as suite and the main
# component, in one-line (.list) or deb822 (.sources) form.
machines_debian_archive() { # [the machine's root folder, for a look at another]
    local system=${1:-} codename
    codename=$(. "$system/etc/os-release" && echo "${VERSION_CODENAME:-}")
    [[ -n $codename ]] || return 1
    local files=()
    [[ -f $system/etc/apt/sources.list ]] && files+=("$system/etc/apt/sources.list")
    local file
    for file in "$system"/etc/apt/sources.list.d/*.list "$system"/etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] && files+=("$file")
    done
    [[ ${#files[@]} -gt 0 ]] || return 1
    awk -v codename="$codename" '
        function consider(types, uris, suites, components, enabled,   n, i, list) {
            if (enabled ~ /no/ || (" " types " ") !~ /[ \t]deb[ \t]/ || (" " components " ") !~ /[ \t]main[ \t]/)
                return
            n = split(suites, list, " ")
            for (i = 1; i <= n; i++)
                if (list[i] == codename && !found) { split(uris, list, " "); print list[1]; found = 1 }
        }
        function end_stanza() {
            if (stanza) consider(f["types"], f["uris"], f["suites"], f["components"], f["enabled"])
            split("", f); stanza = 0
        }
        FNR == 1 { end_stanza() }
        FILENAME ~ /[.]list$/ {
            sub(/#.*/, "")
            if ($1 != "deb") next
            i = 2
            if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            components = ""
            for (j = i + 2; j <= NF; j++) components = components " " $j
            consider("deb", $i, $(i + 1), components, "")
            next
        }
        # deb822: a blank line ends a stanza; a line that starts with a
        # blank goes on with the field before it.
        /^[ \t]*$/ { end_stanza(); next }
        /^#/ { next }
        /^[ \t]/ { f[key] = f[key] " " $0; next }
        {
            key = tolower(substr($0, 1, index($0, ":") - 1))
            f[key] = substr($0, index($0, ":") + 1); stanza = 1
        }
        END { end_stanza() }
    ' "${files[@]}" | sed 's:/*$::'
}
