#!/bin/bash
# File names that hold control bytes, as Wine (and Windows through its
# native calls) lets a file have: a line feed, a tab, bytes 1 and 2, at a
# name's start, inside it and at its end. A folder so named is listed but
# cannot be opened (Wine calls its path an invalid name), so the walk passes
# over it as over any folder it cannot list.
set -euo pipefail
f=$C/fx
mkdir -p "$f" "$f/crack"$'\r'"tools"
: >"$f/a"$'\n'"keygen.exe"
: >"$f/"$'\x01'"kms.exe"
: >"$f/keygen"$'\t'".exe"
: >"$f/crack.exe"$'\x02'
: >"$f/crack"$'\r'"tools/x.txt"
