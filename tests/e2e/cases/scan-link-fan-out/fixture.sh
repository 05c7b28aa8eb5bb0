#!/bin/bash
# A chain of folders in which each holds two links to the next: 2^14 paths
# lead to the last folder.
set -euo pipefail
for i in $(seq 0 14); do mkdir -p "$C/fx/dag/y$i"; done
for i in $(seq 0 13); do
    ln -s "../y$((i + 1))" "$C/fx/dag/y$i/a"
    ln -s "../y$((i + 1))" "$C/fx/dag/y$i/b"
done
: >"$C/fx/dag/y14/crack.exe"
