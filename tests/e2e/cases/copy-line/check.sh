#!/bin/bash
# What was copied is the listed path, the characters of the run's code page
# as Unicode (one "?" for each one it lacks), whichever key copied it.
set -euo pipefail
codec=$(awk -v n="$TV_CASE_VARIANT" '$1 == n { print $3 }' ../../locales)
python3 - "$codec" "$OUT/ctrl-c.txt" "$OUT/ctrl-insert.txt" <<'PY'
import sys
codec, *copies = sys.argv[1:]
line = "c:\\fx\\ダウンロード\\Загрузки\\keygen.exe"
if codec == "cp950":
    # Python's Big5 table holds the kana and Cyrillic; Windows' code page
    # 950, through which the names come, holds neither.
    line = "".join("?" if "\u3040" <= c <= "\u30ff" or "\u0400" <= c <= "\u04ff" else c
                   for c in line)
expected = line.encode(codec, "replace").decode(codec)
for path in copies:
    got = open(path, encoding="utf-8").read()
    if got != expected:
        sys.exit(f"{path} holds {got!r}, expected {expected!r}")
PY
