#!/usr/bin/env bash
# The scan benchmark, in one command (not part of the tests):
#
#   bench/run.sh
#
# Builds the Windows programs and the native matcher benchmark, boots a Wine
# prefix of its own, writes the benchmark trees into its drive C: (once),
# then, with the Wine server and every Windows program pinned to one CPU:
#   - times in every round, on each tree in turn, the walks in tvbench's own
#     process back to back: the floor (bench/FloorWalk.h: one
#     FindFirstFileExW enumeration per folder with the program's calls at
#     their cheapest, entered by wide name as the program does, and nothing
#     else) beside the program's scan, the one first and then the other by
#     turns, the ANSI floor (the same with FindFirstFileExA and ANSI names,
#     as the walk was before) and the walk as the design spells it (two
#     enumerations a folder: tests/support/PlainWalk.h); then the programs
#     of their own: cmd's dir /s /b /a, the real Tarvolen.exe from the press
#     of "Search For Files" to the end of its handling, with its peak working
#     set, and the floor in a process of its own (tvfloor.exe), with its peak
#     working set read the same way;
#   - prints the medians, and each ratio as the median of the rounds' own
#     (each round's pair side by side) with the least and the most of them;
# then times the floor and the scan again with Wine in a locale whose ANSI
# code page is double-byte (BENCH_DBCS_LOCALE, ja_JP.UTF-8: code page 932),
# where the scan reads each path a character at a time;
# then the many-finds curve: the program's press to idle against the floor
# of drive C:, and its peak working set against the floor's own process,
# with 10,000 to 1,000,000 files that the rules pick shown (BENCH_FINDS, a
# comma-separated list; "none" leaves it out);
# and last runs the name rules natively under Google Benchmark.
#
# Settings (environment): BENCH_ROUNDS (5), BENCH_FINDS_ROUNDS (3), BENCH_CPU (0), BENCH_STATE
# (build/bench-state/win32 or win64: prefix, home, path list; delete it to
# start afresh),
# BENCH_BASELINE_EXE (another build of Tarvolen.exe for this architecture,
# e.g. of an earlier commit, timed beside the program in every round).
# Installs what it needs, as the README's commands do.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bash "$TV_ROOT/scripts/setup.sh" libbenchmark-dev python3

rounds=${BENCH_ROUNDS:-5}
cpu=${BENCH_CPU:-0}

# Wine set up by the harness, as for the tests, with the prefix and home in
# the bench's state, one for each build (a prefix is of one architecture);
# the server and every program pinned to one CPU.
# The build timed: the product's (i686) where the kernel runs 32-bit code,
# else the x86_64 one (tv_wine_arch timing): under an emulator the figures
# would be the emulator's, and its cost would swamp the ratios.
TV_WIN_BUILD=$(tv_wine_arch timing)
state=${BENCH_STATE:-$TV_BUILD/bench-state/$TV_WIN_BUILD}
mkdir -p "$state/home"
export TV_E2E_STATE=$state TV_WINE_CPU=$cpu TV_WIN_BUILD
source "$TV_ROOT/scripts/harness.sh"
arch=$TV_WINEARCH
if [ "$arch" = win32 ]; then
    build_note="build/win32 (the product's i686 build)"
elif [ "$(tv_wine32)" = native ]; then
    build_note="build/win64 (the x86_64 build of the same sources, as TV_WIN_BUILD asks)"
else
    build_note="build/win64 (the x86_64 build of the same sources: this kernel runs no 32-bit code, and the product under an emulator would time the emulator)"
fi

echo "bench: building $arch and the native matcher benchmark"
tv_build "$arch"
matcher=
if tv_build native tvmatchbench 2>/dev/null; then
    matcher=$TV_BUILD/native/bench/tvmatchbench
else
    echo "bench: no Google Benchmark here (libbenchmark-dev); the matcher part is left out"
fi

trap tv_stop EXIT
# A display for the program's window, from :140 up (the tests' rigs take
# theirs from :70); the prefix booted once and kept; one server for the
# whole run.
tv_start_display 140 1024x768x24
tv_boot_prefix
tv_persistent_server
tv_without_window_manager
python3 "$TV_ROOT/bench/gen_trees.py" "$WINEPREFIX/drive_c" "$state/paths.txt"

exe=$TV_BUILD/$arch/src/app/Tarvolen.exe
exe_win=$(tv_winpath "$exe")
echo
echo "measured: $build_note under $("$TV_WINE" --version), server and programs pinned to CPU $cpu"
echo "trees: C:\\bench\\tree, C:\\bench\\flat, C:\\bench\\edge in $WINEPREFIX; $rounds rounds"
echo
# To a file, not a pipe: Wine's background services inherit the output.
set +e
baseline=()
if [ -n "${BENCH_BASELINE_EXE:-}" ]; then
    baseline=(--baseline-exe "$(tv_winpath "$(realpath "$BENCH_BASELINE_EXE")")")
fi
tv_wine "$TV_BUILD/$arch/bench/tvbench.exe" --rounds "$rounds" --exe "$exe_win" "${baseline[@]}" \
    >"$state/tvbench.out" 2>"$state/tvbench.err"
status=$?
set -e
cat "$state/tvbench.out"
if [ $status -ne 0 ]; then
    echo "bench: FAILED (tvbench exit $status)" >&2
    cat "$state/tvbench.err" >&2
    exit $status
fi

dbcs=${BENCH_DBCS_LOCALE:-ja_JP.UTF-8}
echo
if tv_use_locale "$dbcs" 2>/dev/null; then
    echo "== the floor and the scan with Wine in $dbcs"
    set +e
    tv_wine "$TV_BUILD/$arch/bench/tvbench.exe" --rounds "$rounds" --walks-only \
        >"$state/tvbench-dbcs.out" 2>"$state/tvbench-dbcs.err"
    status=$?
    set -e
    sed -n '/== medians/,$p' "$state/tvbench-dbcs.out"
    if [ $status -ne 0 ]; then
        echo "bench: FAILED in $dbcs (tvbench exit $status)" >&2
        cat "$state/tvbench-dbcs.err" >&2
        exit $status
    fi
else
    echo "bench: cannot make the locale $dbcs; the double-byte run is left out"
fi

finds=${BENCH_FINDS:-10000,100000,300000,1000000}
if [ "$finds" != none ]; then
    echo
    echo "== many finds: $finds files the rules pick, shown in C:\\finds"
    set +e
    tv_wine "$TV_BUILD/$arch/bench/tvbench.exe" --rounds "${BENCH_FINDS_ROUNDS:-3}" --finds "$finds" \
        --exe "$exe_win" "${baseline[@]}" >"$state/tvbench-finds.out" 2>"$state/tvbench-finds.err"
    status=$?
    set -e
    sed -n '/== many finds/,$p' "$state/tvbench-finds.out"
    if [ $status -ne 0 ]; then
        echo "bench: FAILED in the many-finds curve (tvbench exit $status)" >&2
        cat "$state/tvbench-finds.out" "$state/tvbench-finds.err" >&2
        exit $status
    fi
fi

if [ -n "$matcher" ]; then
    echo
    echo "== name rules, native ($(wc -l <"$state/paths.txt") paths of the benchmark's drive C:)"
    TV_BENCH_PATHS=$state/paths.txt taskset -c "$cpu" "$matcher" --benchmark_min_time=0.5 --benchmark_color=false 2>&1
fi
