#!/bin/bash
# A hosts file whose lines the system would read otherwise than the scan
# does in a double-byte code page, or in UTF-8: a UTF-8 byte-order mark in
# front, lead bytes alone at a line's end, before a blank, a tab, a "1", a
# "#" or a CR, pairs the code page does not define, bytes that are no
# UTF-8. Each line is one a hosts rule picks; the same bytes in every code
# page (hosts-lines.txt, which check.sh reads too).
set -euo pipefail
python3 - "$C/windows/system32/drivers/etc/hosts" <<'PY'
import sys
import codecs
rows = [l for l in open("hosts-lines.txt", "rb").read().split(b"\n") if l and not l.startswith(b";")]
open(sys.argv[1], "wb").write(b"".join(codecs.escape_decode(r)[0] + b"\r\n" for r in rows))
PY
