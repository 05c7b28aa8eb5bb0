#!/bin/bash
# slow_drive.sh: the fixture of the cases whose scan must take several
# seconds. A keygen that the walk meets first (C:\fx\aaa early), a crack it
# meets last (C:\fx\zzz late), and between them 400,000 empty files in 800
# folders that the rules pass over, made once per rig in its state folder and
# linked in as C:\fx\bulk (a folder link, which the walk enters like any
# folder).
set -euo pipefail
: "${TV_E2E_STATE:?}" "${C:?}"
tree=$TV_E2E_STATE/big-tree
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
mkdir -p "$C/fx/aaa early" "$C/fx/zzz late"
: >"$C/fx/aaa early/keygen.exe"
: >"$C/fx/zzz late/crack.exe"
ln -s "$tree" "$C/fx/bulk"
