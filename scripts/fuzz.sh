#!/usr/bin/env bash
# The fuzz targets, in one command (not part of the tests):
#
#   bash scripts/fuzz.sh [SECONDS]
#
# Installs clang and its libFuzzer runtime when they are missing, builds
# tests/fuzz in build/fuzz with clang, libFuzzer and the address and
# undefined-behaviour sanitizers (the preset fuzz: the whole tree so built),
# then runs each target for SECONDS (60) from its seed corpus in
# tests/fuzz/corpus/NAME. New inputs that reach new code go to
# build/fuzz/corpus/NAME; an input that fails goes to build/fuzz/crashes/NAME
# and is named at the end. Exit status 1 when any target failed.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$TV_ROOT/scripts/setup.sh" clang-14 libclang-rt-14-dev

seconds=${1:-60}
build=$TV_BUILD/fuzz
targets=(tvcheck hosts parse_integer)

echo "fuzz: building the targets with clang, libFuzzer, ASan and UBSan in $build"
tv_build fuzz "${targets[@]/%/_fuzz}"

failed=()
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/crashes/$t"
    echo "fuzz: $t for $seconds s"
    if ! "$build/tests/fuzz/${t}_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$build/crashes/$t/" \
            "$build/corpus/$t" "$TV_ROOT/tests/fuzz/corpus/$t" >"$build/$t.log" 2>&1; then
        failed+=("$t")
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+ *DONE' "$build/$t.log" |
        sed "s/^/fuzz: $t: /" || true
done

if [ ${#failed[@]} -gt 0 ]; then
    for t in "${failed[@]}"; do
        echo "fuzz: $t FAILED; its log: $build/$t.log; the input:" >&2
        ls "$build/crashes/$t" | sed "s|^|  $build/crashes/$t/|" >&2
    done
    echo "fuzz: replay one with $build/tests/fuzz/NAME_fuzz FILE; keep it in tests/fuzz/corpus/NAME" >&2
    exit 1
fi
echo "fuzz: no failures"
