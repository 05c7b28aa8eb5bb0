#!/usr/bin/env bash
# The list checker on big files, in one command (not part of the tests):
#
#   bench/tvcheck_big.sh [MB]
#   TVCHECK_BASELINE_REF=main bench/tvcheck_big.sh [MB]
#
# Builds tvcheck natively and for the Windows architecture Wine runs here,
# writes three files into a scratch folder: MB megabytes (200) of nothing
# but line feeds; a saved list of MB megabytes (header, item lines of a c:\
# path the name rules pick, the sequence line with the "more than 20" count
# code, end line); and a list of MB/10 megabytes whose lines end in LF and
# CR LF by turns, a finding on every other line. Prints the time (median of
# three rounds), the speed and the peak memory of each build on each file.
# The Windows build runs under Wine; its peak is the Wine process's maximum
# resident size, printed beside what Wine alone takes for the same program
# printing its usage. Everything is pinned to one CPU, the Wine server too.
# With TVCHECK_BASELINE_REF set (a commit), that commit's tvcheck is built
# too (in the scratch state folder) and timed beside, with the ratios.
# Prints figures only; asserts nothing.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bash "$TV_ROOT/scripts/setup.sh" time

mb=${1:-200}
state=$TV_BUILD/bench-tvcheck
mkdir -p "$state/home"
# The Windows build timed: the product's (i686) where the kernel runs 32-bit
# code, else the x86_64 one (tv_wine_arch timing): under an emulator the
# figures would be the emulator's.
TV_WIN_BUILD=$(tv_wine_arch timing)
export TV_E2E_STATE=$state TV_WINE_CPU=0 TV_WIN_BUILD
source "$TV_ROOT/scripts/harness.sh"

echo "bench: building tvcheck (native and $TV_WINEARCH)"
if [ "$TV_WINEARCH" = win64 ] && [ "$(tv_wine32)" != native ]; then
    echo "bench: the x86_64 build is timed: this kernel runs no 32-bit code, and the product under an emulator would time the emulator"
fi
tv_build "$TV_WINEARCH" tvcheck
tv_build native tvcheck
builds=("native=$TV_BUILD/native/tools/tvcheck/tvcheck" "$TV_WINEARCH=$TV_BUILD/$TV_WINEARCH/tools/tvcheck/tvcheck.exe")
if [ -n "${TVCHECK_BASELINE_REF:-}" ]; then
    base=$state/baseline
    echo "bench: building the baseline, $TVCHECK_BASELINE_REF ($(git -C "$TV_ROOT" rev-parse --short "$TVCHECK_BASELINE_REF"))"
    rm -rf "$base"
    mkdir -p "$base/src"
    git -C "$TV_ROOT" archive "$TVCHECK_BASELINE_REF" | tar -x -C "$base/src"
    for preset in native "$TV_WINEARCH"; do
        cmake -S "$base/src" --preset "$preset" -B "$base/$preset" >/dev/null
        cmake --build "$base/$preset" -j"$(nproc)" --target tvcheck >/dev/null
    done
    builds+=("native baseline=$base/native/tools/tvcheck/tvcheck"
             "$TV_WINEARCH baseline=$base/$TV_WINEARCH/tools/tvcheck/tvcheck.exe")
fi

scratch=$(mktemp -d)
cleanup() {
    tv_stop
    rm -rf "$scratch"
}
trap cleanup EXIT

bytes=$((mb * 1000000))
echo "bench: writing the files in $scratch"
head -c "$bytes" /dev/zero | tr '\0' '\n' >"$scratch/line-feeds.txt"
# The report's header as the build writes it: the name (base/Product.h),
# the version's first two numbers (base/Version.h, made from project()),
# then the rest of kHeaderLine (src/report/Codes.cpp).
name=$(sed -n 's/^#define TV_NAME_AND_VERSION "\(.*\)" TV_VERSION_SHORT$/\1/p' "$TV_ROOT/src/base/Product.h")
short=$(sed -n 's/^#define TV_VERSION_SHORT "\(.*\)"$/\1/p' "$TV_BUILD/native/generated/base/Version.h")
rest=$(sed -n 's/^ *TV_NAME_AND_VERSION "\(.*\)";$/\1/p' "$TV_ROOT/src/report/Codes.cpp")
[ -n "$name" ] && [ -n "$short" ] && [ -n "$rest" ] ||
    { echo "bench: cannot read the report's header from the sources and the build" >&2; exit 1; }
header="$name$short$rest"
item='c:\some\path\keygen.exe'
# list FILE BYTES ENDS: header, items, sequence and end line; ENDS "crlf"
# ends every line in CR LF, "mixed" every other item line in LF alone.
list() {
    local items=$((($2 - ${#header} - 50) / (${#item} + 2)))
    {
        printf '%s\r\n' "$header"
        if [ "$3" = crlf ]; then
            { yes "$item" || true; } | head -n "$items" | sed 's/$/\r/'  # yes ends on SIGPIPE
        else
            { yes "$item" || true; } | head -n "$items" | sed '1~2s/$/\r/'
        fi
        printf 'scanner sequence 3.EQ.11.ABPLC4\r\n ----- EOF ----- \r\n'
    } >"$1"
}
list "$scratch/list.txt" "$bytes" crlf
list "$scratch/mixed-ends.txt" $((bytes / 10)) mixed

tv_boot_prefix
tv_persistent_server

# measure EXE FILE: "seconds peak-KB exit first-line" of the median round of
# three (FILE "usage": the program printing its usage); output to files, not
# pipes (Wine's helpers inherit them).
measure() {
    local exe=$1 file=$2 run=(taskset -c 0) args rc round
    if [[ $exe == *.exe ]]; then run+=("$TV_WINE"); fi
    if [ "$file" = usage ]; then
        args=(--help)
    elif [[ $exe == *.exe ]]; then
        args=(-- "$(tv_winpath "$file")")
    else
        args=(-- "$file")
    fi
    for round in 1 2 3; do
        set +e
        /usr/bin/time -o "$scratch/time" -f '%e %M' "${run[@]}" "$exe" "${args[@]}" \
            >"$scratch/out" 2>"$scratch/err" </dev/null
        rc=$?
        set -e
        # The last line; before it, time notes a failing exit status.
        echo "$(tail -n 1 "$scratch/time") $rc $(cat "$scratch/out" "$scratch/err" |
            grep -m1 -E 'verdict|tvcheck:|^usage' | tr -s ' ' | cut -c1-60)"
    done | sort -n | sed -n 2p
}

printf '\n%-24s %-16s %7s %6s %8s %4s  %s\n' file build seconds MB/s "MB peak" exit "first line"
declare -A seconds peak
for file in usage line-feeds.txt list.txt mixed-ends.txt; do
    for build in "${builds[@]}"; do
        name=${build%%=*} exe=${build#*=}
        if [ "$file" = usage ]; then
            [[ $exe == *.exe ]] || continue
            label="(usage only)" rate=- target=usage
        else
            target=$scratch/$file
            size=$(stat -c %s "$target")
            label="$file ($((size / 1000000)) MB)"
        fi
        read -r s kb rc first < <(measure "$exe" "$target")
        seconds[$file/$name]=$s
        peak[$file/$name]=$kb
        [ "$file" = usage ] || rate=$(awk -v b="$size" -v s="$s" 'BEGIN { printf "%.0f", (s > 0 ? b / 1e6 / s : 0) }')
        printf '%-24s %-16s %7s %6s %8.1f %4s  %s\n' "$label" "$name" "$s" "$rate" \
            "$(awk -v kb="$kb" 'BEGIN { print kb / 1024 }')" "$rc" "$first"
    done
done
if [ -n "${TVCHECK_BASELINE_REF:-}" ]; then
    echo
    echo "ratios to the baseline (time, peak memory):"
    for file in line-feeds.txt list.txt mixed-ends.txt; do
        for name in native "$TV_WINEARCH"; do
            awk -v f="$file" -v n="$name" -v s="${seconds[$file/$name]}" -v sb="${seconds[$file/$name baseline]}" \
                -v p="${peak[$file/$name]}" -v pb="${peak[$file/$name baseline]}" \
                'BEGIN { printf "  %-16s %-8s time x%.2f  peak x%.2f\n", f, n, (sb > 0 ? s / sb : 0), p / pb }'
        done
    done
fi
