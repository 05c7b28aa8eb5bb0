#!/bin/bash
# tree_state.sh DIR: what lies under DIR, one line per entry in byte order of
# the paths (from "./"): a file with the SHA-256 of its bytes, a folder, or a
# link with its target. For a case's check.sh: the state before the steps
# (noted by fixture.sh) against the state after them.
set -euo pipefail
cd "$1"
find . -mindepth 1 -print0 | LC_ALL=C sort -z | while IFS= read -r -d '' p; do
    if [ -L "$p" ]; then
        printf '%s link %s\n' "$p" "$(readlink "$p")"
    elif [ -d "$p" ]; then
        printf '%s folder\n' "$p"
    else
        printf '%s file %s\n' "$p" "$(sha256sum <"$p" | cut -c1-64)"
    fi
done
