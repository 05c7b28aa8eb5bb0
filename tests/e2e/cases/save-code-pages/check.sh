#!/bin/bash
# The saved hosts lines are the fixture's lines as the scan reads them (cut
# at "#", one copy a rule that picks them), byte for byte; then the list
# checks out with both builds of the checker.
set -euo pipefail
python3 - "$C/work/tvfiles.txt" <<'PY'
import codecs, sys
rows = [l for l in open("hosts-lines.txt", "rb").read().split(b"\n") if l and not l.startswith(b";")]
want = [b"hosts " + codecs.escape_decode(r)[0].split(b"#")[0] for r in rows]
saved = [l for l in open(sys.argv[1], "rb").read().split(b"\r\n") if l.startswith(b"hosts ")]
if saved != want:
    for s, w in zip(saved + [b""] * len(want), want + [b""] * len(saved)):
        print(("  " if s == w else "! ") + repr(s) + " / " + repr(w))
    sys.exit("the saved hosts lines are not the lines the scan read")
PY
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
