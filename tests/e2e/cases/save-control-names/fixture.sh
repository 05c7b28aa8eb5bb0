#!/bin/bash
# File names that hold control bytes, as Wine (and Windows through its
# native calls) lets a file have: a line feed, a tab, bytes 1 and 2, at a
# name's start, inside it and at its end. A folder so named is listed but
# cannot be opened (Wine calls its path an invalid name), so the walk passes
# over it as over any folder it cannot list. And names that hold each
# character no Windows name holds, which Wine allows too (" : * ? | < > \),
# beside the names they would be taken for without their forms: one that
# holds "<0a>" itself beside the one with a line feed, a file named
# "sub\keygen.exe" beside the keygen.exe in the folder sub.
set -euo pipefail
f=$C/fx
mkdir -p "$f" "$f/crack"$'\r'"tools"
: >"$f/a"$'\n'"keygen.exe"
: >"$f/"$'\x01'"kms.exe"
: >"$f/keygen"$'\t'".exe"
: >"$f/crack.exe"$'\x02'
: >"$f/crack"$'\r'"tools/x.txt"
: >"$f/a<0a>keygen.exe"
mkdir -p "$f/sub"
: >"$f/sub/keygen.exe"
for name in 'sub\keygen.exe' 'q"uote keygen.exe' 'co:lon keygen.exe' 'st*ar keygen.exe' \
    'que?ry keygen.exe' 'pi|pe keygen.exe' 'an<gle> keygen.exe'; do
    : >"$f/$name"
done
