#!/usr/bin/env bash
# check_rebuild.sh SOURCE_ROOT PRODUCT_BUILD SCRATCH
# Builds Tarvolen.exe and tvcheck.exe once more from the same files, copied to
# another folder under SCRATCH and built there, later, with the preset the
# product build and the release are made with (win32); checks they are byte
# for byte the ones in PRODUCT_BUILD. Nothing in them may depend on the
# folder or the clock.
set -euo pipefail
root=$1 build=$2 scratch=$3
fail() { echo "check_rebuild: $*" >&2; exit 1; }
cache=$build/CMakeCache.txt
[ -f "$cache" ] || fail "$build is not a configured build folder"
grep -q '^TV_MINGW_ARCH:[A-Z]*=i686$' "$cache" ||
    fail "$build is not the i686 cross build"

rm -rf "$scratch"
# Another depth and other names than the product build's folders.
src=$scratch/elsewhere/tarvolen-source
again=$scratch/elsewhere/another-build
mkdir -p "$src"
# The files the product build was made from: tracked and new ones, not the
# ignored ones (the build folders among them).
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$root/$f" ] && printf '%s\0' "$f"; done |
        tar -C "$root" --null -T - -cf - | tar -C "$src" -xf -
else
    tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$src" -xf -
fi

cmake -S "$src" --preset win32 -B "$again" >/dev/null
cmake --build "$again" -j1 --target Tarvolen tvcheck >/dev/null

status=0
for f in src/app/Tarvolen.exe tools/tvcheck/tvcheck.exe; do
    if cmp -s "$build/$f" "$again/$f"; then
        echo "check_rebuild: $f: the same $(stat -c %s "$build/$f") bytes"
    else
        status=1
        echo "check_rebuild: $f differs when built in $again (kept there); first differing bytes (offset, octal):" >&2
        cmp -l "$build/$f" "$again/$f" | head -5 >&2 || true
    fi
done
[ $status -eq 0 ] || exit 1
rm -rf "$scratch"
