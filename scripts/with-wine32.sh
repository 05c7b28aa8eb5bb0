#!/usr/bin/env bash
# with-wine32.sh CMD [ARG...]: runs CMD where 32-bit Wine works, and passes
# CMD's exit status on.
#
# Where the kernel runs 32-bit code, CMD simply runs. Elsewhere Debian 12's
# own 32-bit Wine loader runs under user-mode emulation: qemu-i386 from
# Debian 13's qemu-user (Debian 12's own, 7.2, crashes under Wine), fetched
# from Debian's archive into TV_WINE32_CACHE (default build/wine32 of the
# tree) and checked against the package's md5sums before each use: a copy
# that does not match is fetched again. CMD runs in a mount namespace of its
# own in which /usr/lib/wine is a copy of that folder whose "wine" hands the
# real loader, beside it as wine-i386, to the emulator. So every Wine
# process that CMD starts, and every one those start (a 64-bit Wine starting
# a 32-bit program too), goes through it; wineserver and 64-bit Wine stay
# native. CMD also runs in a PID namespace of its own, whose first process
# is scripts/wine32-init.sh: once CMD has ended, the Wine servers there
# write the registry out and end, and whatever else is left ends with the
# namespace (emulated start-up is slow, and a Wine service caught starting
# as its server ended would wait for ever on a reply).
#
# TERM, INT and HUP sent to this script go on to every process in CMD's
# namespace, and the route then ends as above; this script stays as the
# route's own process for that. Even a KILL of it ends the namespace and all
# in it (setpriv --pdeathsig, unshare --kill-child).
#
# A prefix CMD uses must be made through it as well: a 64-bit Wine started
# outside cannot set up a prefix's 32-bit side.
#
# When even that route cannot be had, it says why and exits 125.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/common.sh"

if [ $# -eq 0 ]; then
    echo "usage: scripts/with-wine32.sh CMD [ARG...]" >&2
    exit 125
fi
if [ "$(tv_wine32)" = native ]; then exec "$@"; fi

cache=${TV_WINE32_CACHE:-$TV_BUILD/wine32}
# Debian 13's suite, which holds qemu-user 10.
suite=trixie

no_route() {
    echo "with-wine32: 32-bit Wine cannot run here: $*" >&2
    exit 125
}

# The real 32-bit loader: Debian's, or inside the route already, the copy
# beside the emulator.
real_loader=/usr/lib/wine/wine
if [ "$(tv_wine32)" = emulated ]; then real_loader=/usr/lib/wine/wine-i386; fi
[ -f "$real_loader" ] || no_route "Debian's 32-bit Wine is not installed ($real_loader; scripts/setup.sh installs wine32:i386)"

# qemu-i386 from Debian 13's qemu-user, which holds it as one static binary,
# with its md5 from the package's md5sums (apt has checked the package
# against the archive's signed index) as qemu-i386.md5, in md5sum's form.
# apt works with a configuration of its own here, in CACHE/apt: its own
# sources file, lists and cache, so the system's apt state is left as it
# is; the sources are the Debian archive the system's own apt uses.
fetch_qemu() {
    local apt=$cache/apt codename archive deb opts md5
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.d" "$apt/preferences.d"
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    archive=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(IDENTIFIER)' 2>/dev/null |
        awk -v r="$codename" '$2 == r && $3 == "Packages" { print $1; exit }')
    [ -n "$archive" ] || no_route "none of apt's sources serves Debian ${codename:-?}, whose archive would serve qemu-user"
    [ -f /usr/share/keyrings/debian-archive-keyring.gpg ] ||
        no_route "no Debian archive keyring (/usr/share/keyrings/debian-archive-keyring.gpg) to check qemu-user with"
    # apt reads a sources file in the deb822 form only when its name ends
    # in .sources.
    cat >"$apt/debian-$suite.sources" <<EOF
Types: deb
URIs: $archive
Suites: $suite
Components: main
Architectures: $(dpkg --print-architecture)
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    opts=(-q -o "Dir::Etc::sourcelist=$apt/debian-$suite.sources" -o "Dir::Etc::sourceparts=$apt/sources.d"
          -o "Dir::Etc::preferences=$apt/preferences" -o "Dir::Etc::preferencesparts=$apt/preferences.d"
          -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    # As root, apt would hand the download to its own user, who may not
    # write here.
    if [ "$(id -u)" = 0 ]; then opts+=(-o APT::Sandbox::User=root); fi
    echo "with-wine32: fetching qemu-user from Debian $suite ($archive) into $cache" >&2
    { apt-get "${opts[@]}" update && (cd "$apt" && apt-get "${opts[@]}" download qemu-user); } >"$apt/log" 2>&1 ||
        { cat "$apt/log" >&2; no_route "apt could not fetch qemu-user from Debian $suite"; }
    deb=$(ls "$apt"/qemu-user_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || no_route "apt fetched no qemu-user package (log: $apt/log)"
    md5=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./md5sums | awk '$2 == "usr/bin/qemu-i386" { print $1 }')
    [ -n "$md5" ] || no_route "$deb lists no usr/bin/qemu-i386 in its md5sums"
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/qemu-i386 >"$cache/qemu-i386.new" ||
        no_route "cannot unpack qemu-i386 from $deb into $cache"
    [ "$(md5sum <"$cache/qemu-i386.new" | cut -d' ' -f1)" = "$md5" ] ||
        no_route "qemu-i386 as unpacked into $cache does not match the md5sums of $deb"
    chmod +x "$cache/qemu-i386.new" && mv -f "$cache/qemu-i386.new" "$cache/qemu-i386" &&
        echo "$md5  qemu-i386" >"$cache/qemu-i386.md5" && dpkg-deb -f "$deb" Version >"$cache/qemu-i386.version" ||
        no_route "cannot keep qemu-i386 in $cache"
    rm -rf "$apt"
}

# FILE (a qemu-i386) is the one the package holds.
sound_qemu() {
    [ -s "$cache/qemu-i386.md5" ] &&
        [ "$(md5sum <"$1" 2>/dev/null | cut -d' ' -f1)" = "$(cut -d' ' -f1 "$cache/qemu-i386.md5")" ]
}

# The Wine folder of the route: a copy of /usr/lib/wine with the real
# loader as wine-i386, the emulator beside it, and as "wine" a script that
# runs the one in the other. -0 gives the loader the script's path as its
# argv[0]: Wine starts new processes with the loader it finds there. One
# folder per loader and emulator, made whole before it is named, so that a
# route still running keeps its own. The emulator there is a hard link to
# the cache's where it can be; a folder whose emulator or loader no longer
# matches is a broken one, made anew.
make_loader_folder() {
    local key dir tmp script
    script=$(printf '%s\n' '#!/bin/sh' \
        '# 32-bit Wine under user-mode emulation (scripts/with-wine32.sh of Tarvolen).' \
        'exec /usr/lib/wine/qemu-i386 -0 "$0" /usr/lib/wine/wine-i386 "$@"')
    key=$(cat "$real_loader" "$cache/qemu-i386.md5" | sha1sum | cut -c1-12)
    dir=$cache/wine-$key
    if [ -d "$dir" ] && ! { [ "$(cat "$dir/wine" 2>/dev/null)" = "$script" ] && cmp -s "$real_loader" "$dir/wine-i386" &&
        sound_qemu "$dir/qemu-i386"; }; then
        echo "with-wine32: $dir is not whole: making it anew" >&2
        tmp=$(mktemp -d "$cache/broken.XXXXXX") && mv -T "$dir" "$tmp/wine" && rm -rf "$tmp" || return 1
    fi
    if [ ! -d "$dir" ]; then
        tmp=$(mktemp -d "$cache/wine.XXXXXX") || return 1
        cp -a /usr/lib/wine/. "$tmp/" && rm -f "$tmp/wine" "$tmp/wine-i386" "$tmp/qemu-i386" &&
            cp -p "$real_loader" "$tmp/wine-i386" &&
            { ln "$cache/qemu-i386" "$tmp/qemu-i386" 2>/dev/null || cp "$cache/qemu-i386" "$tmp/qemu-i386"; } &&
            echo "$script" >"$tmp/wine" &&
            chmod 755 "$tmp" "$tmp/wine" || { rm -rf "$tmp"; return 1; }
        mv -T "$tmp" "$dir" 2>/dev/null || rm -rf "$tmp"
    fi
    echo "$dir"
}

mkdir -p "$cache" || no_route "cannot make $cache"
exec 9>"$cache/.lock"
flock 9
if ! sound_qemu "$cache/qemu-i386" || [ ! -s "$cache/qemu-i386.version" ]; then
    if [ -e "$cache/qemu-i386" ] && [ -s "$cache/qemu-i386.md5" ]; then
        echo "with-wine32: $cache/qemu-i386 does not match its package's md5sums" >&2
    fi
    fetch_qemu
fi
folder=$(make_loader_folder) || no_route "cannot make the route's Wine folder in $cache"
exec 9>&-

# A mount and PID namespace: root makes them as it is. Anyone else makes
# them in a user namespace of their own where they are root, as mount asks,
# and runs CMD as themselves again in one more, inside it.
ns=(unshare --mount --propagation private --pid --fork --mount-proc)
as_self=()
if [ "$(id -u)" != 0 ]; then
    ns=(unshare --user --map-root-user --mount --propagation private --pid --fork --mount-proc)
    as_self=(unshare --user "--map-user=$(id -u)" "--map-group=$(id -g)")
fi
init=$here/wine32-init.sh

# Each part of the route on its own, so that a failure names its cause.
out=$(env "$folder/qemu-i386" --version 2>&1) || no_route "$folder/qemu-i386 does not run here ($out)"
out=$("${ns[@]}" true 2>&1) ||
    no_route "cannot make a mount and PID namespace for it ($out): unshare needs root or user namespaces"
out=$("${ns[@]}" "$init" "$folder" "${as_self[@]}" /usr/lib/wine/wine --version 2>&1) ||
    no_route "the 32-bit Wine loader ($real_loader) does not start under qemu-i386 ($out)"

# The route. Its namespace's first process takes a signal from outside only
# once it has a handler for it, so a signal is passed on once it has; one
# that comes before the route has started is passed on when it has.
children() {
    local parent=$1 stat fields
    for stat in /proc/[0-9]*/stat; do
        read -r stat 2>/dev/null <"$stat" || continue
        # pid (name) state ppid ...: the name may hold blanks.
        read -r -a fields <<<"${stat##*) }"
        if [ "${fields[1]}" = "$parent" ]; then echo "${stat%% *}"; fi
    done
}
deliver() {
    local sig=$1 num first mask
    num=$(kill -l "$sig")
    for _ in $(seq 600); do
        kill -0 "$route" 2>/dev/null || return 0
        first=$(children "$route")
        mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/${first:-none}/status" 2>/dev/null)
        if [ -n "$mask" ] && ((0x$mask >> (num - 1) & 1)); then
            kill -s "$sig" "$first"
            return 0
        fi
        sleep 0.05
    done
}
route= told=
pass_on() {
    told=$1
    if [ -n "$route" ]; then deliver "$1"; fi
}
for sig in TERM INT HUP; do trap "pass_on $sig" "$sig"; done
$(tv_own_signals) setpriv --pdeathsig KILL "${ns[@]}" --kill-child "$init" "$folder" "${as_self[@]}" "$@" <&0 &
route=$!
if [ -n "$told" ]; then deliver "$told"; fi
# A signal ends a wait early, while the route may still run; once it has ended,
# wait gives its status, whenever it was reaped.
while kill -0 "$route" 2>/dev/null; do wait "$route"; done
wait "$route"
status=$?
exit "$status"
