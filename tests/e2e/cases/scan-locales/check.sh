#!/bin/bash
# The saved items are the lines of expected.txt in the run's code page, byte
# for byte (one "?" for each character the code page lacks), in any order
# (Wine lists a folder in its own order of these names); then the count code
# against them, with both builds of the checker.
set -euo pipefail
codec=$(awk -v n="$TV_CASE_VARIANT" '$1 == n { print $3 }' ../../locales)
python3 - "$codec" "$C/work/tvfiles.txt" <<'PY'
import sys
codec, saved = sys.argv[1:]
lines = open(saved, "rb").read().split(b"\r\n")
items = lines[1:-3]
def in_code_page(line):
    # Python's Big5 table holds the Japanese kana; Windows' code page 950,
    # through which the file names come, does not. (The hosts file is
    # written with Python's table.)
    if codec == "cp950" and not line.startswith("hosts "):
        line = "".join("?" if "\u3040" <= c <= "\u30ff" else c for c in line)
    return line.encode(codec, "replace")
expected = [in_code_page(l) for l in open("expected.txt", encoding="utf-8").read().splitlines()]
if sorted(items) != sorted(expected):
    for l in sorted(set(items) | set(expected)):
        print(("  " if l in items and l in expected else "- " if l in expected else "+ ") + repr(l))
    sys.exit("the saved items are not the expected ones in " + codec)
PY
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
