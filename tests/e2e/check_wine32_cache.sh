#!/bin/bash
# check_wine32_cache.sh NO32: the cache of scripts/with-wine32.sh heals, and
# where the route cannot be had its message names the cause. Each row works
# on a copy of the shared cache (TV_WINE32_CACHE, default build/wine32; a
# run of the route first makes it whole): its qemu-i386 cut short in place,
# which cuts the hard link in the loader folder too, must be fetched again
# and the route run; kept on a file system that runs no programs, the route
# cannot be had, and says it is the emulator that does not run. The route
# is taken emulated on any host (route.sh); 77 (skipped) with
# TV_WIN_BUILD=win64, which runs no 32-bit Wine.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
NO32=$1
. "$here/route.sh"
tv_skip_without_wine32
shared=${TV_WINE32_CACHE:-$TV_BUILD/wine32}
work=$(mktemp -d "${TMPDIR:-/tmp}/tv-route-cache.XXXXXX")
trap 'rm -rf "$work"' EXIT

"${ROUTE[@]}" true || { echo "the route cannot be had here at all" >&2; exit 1; }

# A copy of the shared cache in DIR, hard links kept: the emulator and the
# loader folder the route uses now, the one linked to it.
copy_cache() {
    local dir folders=()
    for dir in "$shared"/wine-*; do
        if [ "$dir/qemu-i386" -ef "$shared/qemu-i386" ]; then folders+=("$dir"); fi
    done
    mkdir -p "$1" && cp -a "$shared/qemu-i386" "$shared/qemu-i386.md5" "$shared/qemu-i386.version" \
        "${folders[@]}" "$1/"
}

# Cut short: the route runs 32-bit Wine all the same, from a cache and a
# loader folder whose emulator is the package's again.
cache=$work/cut
copy_cache "$cache"
folder=$(ls -d "$cache"/wine-* | head -1)
[ "$(stat -c %h "$cache/qemu-i386")" -ge 2 ] || fail "the copy's loader folder holds no hard link to the cache's qemu-i386"
truncate -s 1M "$cache/qemu-i386"
cmp -s "$cache/qemu-i386" "$folder/qemu-i386" || fail "the cut-short qemu-i386 is not the loader folder's too"
out=$(TV_WINE32_CACHE=$cache "${ROUTE[@]}" /usr/lib/wine/wine --version 2>"$work/cut.err")
got=$?
case $got:$out in
    0:wine-*) ;;
    *) fail "a cut-short qemu-i386: exit status $got, printed \"$out\" and: $(cat "$work/cut.err")" ;;
esac
grep -q 'qemu-i386 does not match' "$work/cut.err" || fail "a cut-short qemu-i386 went unsaid: $(cat "$work/cut.err")"
for q in "$cache/qemu-i386" "$cache"/wine-*/qemu-i386; do
    cmp -s "$q" "$shared/qemu-i386" || fail "$q is not the package's qemu-i386 after the route"
done

# On a file system that runs no programs (a noexec tmpfs, in a mount
# namespace of this check's own).
cache=$work/noexec
mkdir -p "$cache"
own=(unshare --mount --propagation private)
if [ "$(id -u)" != 0 ]; then own=(unshare --user --map-root-user --mount --propagation private); fi
"${own[@]}" sh -c 'mount -t tmpfs -o noexec tmpfs "$1" && shift && "$@"' sh "$cache" \
    env TV_WINE32_CACHE="$cache" bash -c "$(declare -f copy_cache); shared='$shared'; copy_cache '$cache' && exec \"\$@\"" sh \
    "${ROUTE[@]}" true 2>"$work/noexec.err"
got=$?
err=$(cat "$work/noexec.err")
[ "$got" -eq 125 ] || fail "a cache on a noexec file system: exit status $got, not 125 ($err)"
case $err in
    *namespace*) fail "a cache on a noexec file system blamed namespaces: $err" ;;
    *"qemu-i386 does not run here"*) echo "noexec cache: $err" ;;
    *) fail "a cache on a noexec file system did not name the emulator: $err" ;;
esac
exit $failed
