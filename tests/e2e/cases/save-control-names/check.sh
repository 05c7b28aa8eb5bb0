#!/bin/bash
# The saved items are expected.txt's lines, in any order (Wine lists a
# folder in its own order), no two alike; the list shows them so too; and
# the list checks out with both builds of the checker.
set -euo pipefail
python3 - "$C/work/tvfiles.txt" "$OUT/list.txt" <<'PY'
import sys
want = sorted(open("expected.txt", "rb").read().split(b"\n")[:-1])
for path in sys.argv[1:]:
    items = open(path, "rb").read().split(b"\r\n")[1:-3]
    if sorted(items) != want or len(set(items)) != len(items):
        sys.exit("%s holds %r, expected %r" % (path, items, want))
PY
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
