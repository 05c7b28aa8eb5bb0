#!/bin/bash
set -euo pipefail
# The saved file holds every line whole: the hosts lines as read, lower-cased,
# behind "hosts ", and the count code agrees with them.
f=$C/work/tvfiles.txt
[ "$(stat -c %s "$f")" -gt $((9 * 8 * 1024 * 1024)) ]
python3 - "$f" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
for i in range(9):
    want = b"hosts 127.0.0.1 adobeereg.com " + bytes([ord("a") + i]) * (8 * 1024 * 1024)
    assert lines[1 + i] == want, "line %d differs" % (2 + i)
PY
exec bash ../../check_saved_list.sh "$f"
