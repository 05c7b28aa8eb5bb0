#!/usr/bin/env bash
# The list checker on big files, in one command (not part of the tests):
#
#   bench/tvcheck_big.sh [MB]
#
# Builds tvcheck natively and for the Windows architecture Wine runs here,
# writes two files of MB megabytes (200) into a scratch folder: one of
# nothing but line feeds, and a real saved list (header, item lines of
# c:\ paths ending in CR LF, a sequence line with the "more than 20" count
# code, end line), and prints the time and peak memory of each build on
# each. The Windows build runs under Wine; its peak is the Wine process's
# maximum resident size, printed beside what Wine alone takes for the same
# program printing its usage. Prints figures only; asserts nothing.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bash "$TV_ROOT/scripts/setup.sh" time

mb=${1:-200}
state=$TV_BUILD/bench-tvcheck
mkdir -p "$state/home"
export TV_E2E_STATE=$state
source "$TV_ROOT/scripts/harness.sh"

echo "bench: building tvcheck (native and $TV_WINEARCH)"
tv_build "$TV_WINEARCH" tvcheck
tv_build native tvcheck
native=$TV_BUILD/native/tools/tvcheck/tvcheck
windows=$TV_BUILD/$TV_WINEARCH/tools/tvcheck/tvcheck.exe

scratch=$(mktemp -d)
cleanup() {
    tv_stop
    rm -rf "$scratch"
}
trap cleanup EXIT

bytes=$((mb * 1000000))
echo "bench: writing two files of $mb MB in $scratch"
head -c "$bytes" /dev/zero | tr '\0' '\n' >"$scratch/line-feeds.txt"
item='c:\some\path\keygen.exe'
items=$(((bytes - 126) / (${#item} + 2)))
{
    printf '%s\r\n' "$(sed -n 's/^const char kHeaderLine\[\] = "\(.*\)";$/\1/p' "$TV_ROOT/src/report/Codes.cpp")"
    { yes "$item" || true; } | head -n "$items" | sed 's/$/\r/'  # yes ends on SIGPIPE
    printf 'scanner sequence 3.EQ.11.ABPLC4\r\n ----- EOF ----- \r\n'
} >"$scratch/list.txt"

tv_boot_prefix
tv_persistent_server

# measure LABEL COMMAND...: one line of figures; output to files, not pipes
# (Wine's helpers inherit them).
measure() {
    local label=$1 rc
    shift
    set +e
    /usr/bin/time -o "$scratch/time" -f '%e %M' "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    rc=$?
    set -e
    # The last line; before it, time notes a failing exit status.
    read -r seconds kb < <(tail -n 1 "$scratch/time")
    printf '%-34s %6s s %7s MB peak  exit %s  %s\n' "$label" "$seconds" \
        "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')" "$rc" \
        "$(cat "$scratch/out" "$scratch/err" | grep -m1 -E 'verdict|tvcheck:|^usage' | tr -s ' ')"
}

echo
echo "files: line feeds $(stat -c %s "$scratch/line-feeds.txt") bytes, list $(stat -c %s "$scratch/list.txt") bytes ($items items)"
measure "native, line feeds" "$native" "$scratch/line-feeds.txt"
measure "native, list" "$native" "$scratch/list.txt"
measure "$TV_WINEARCH under Wine, usage only" "$TV_WINE" "$windows" --help
measure "$TV_WINEARCH under Wine, line feeds" "$TV_WINE" "$windows" "$(tv_winpath "$scratch/line-feeds.txt")"
measure "$TV_WINEARCH under Wine, list" "$TV_WINE" "$windows" "$(tv_winpath "$scratch/list.txt")"
