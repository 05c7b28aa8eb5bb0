#!/bin/bash
# slow_drive.sh [--copies N] [--no-finds]: the fixture of the cases whose
# scan must take several seconds. A keygen that the walk meets first
# (C:\fx\aaa early), a crack it meets last (C:\fx\zzz late), and between them
# 400,000 empty files in 800 folders that the rules pass over, made once per
# rig in its state folder and linked in as C:\fx\slow\bulk (a folder link,
# which the walk enters like any folder). --copies N makes and links N such
# trees (bulk, bulk2, ...; the walk enters each target once, so copies must
# be trees of their own) for a scan N times as long; --no-finds leaves out
# the keygen and the crack. C:\fx\slow is a real folder: hiding it hides the
# trees from the walk without touching them.
set -euo pipefail
: "${TV_E2E_STATE:?}" "${C:?}"
copies=1 finds=1
while [ $# -gt 0 ]; do
    case $1 in
        --copies) copies=$2; shift 2 ;;
        --no-finds) finds=; shift ;;
        *) echo "slow_drive.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
if [ -n "$finds" ]; then
    mkdir -p "$C/fx/aaa early" "$C/fx/zzz late"
    : >"$C/fx/aaa early/keygen.exe"
    : >"$C/fx/zzz late/crack.exe"
fi
mkdir -p "$C/fx/slow"
for i in $(seq 1 "$copies"); do
    suffix=$([ "$i" -gt 1 ] && echo "$i" || true)
    tree=$TV_E2E_STATE/big-tree$suffix
    if [ ! -f "$tree.done" ]; then
        rm -rf "$tree"
        python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(800):
    folder = "%s/d%04d" % (root, d)
    os.makedirs(folder)
    for f in range(500):
        open("%s/file%05d.dat" % (folder, f), "wb").close()
PY
        touch "$tree.done"
    fi
    ln -s "$tree" "$C/fx/slow/bulk$suffix"
done
