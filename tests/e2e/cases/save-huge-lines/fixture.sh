#!/bin/bash
# Nine hosts lines of 8 MB each, every one matched by one rule.
set -euo pipefail
python3 - "$C/windows/system32/drivers/etc/hosts" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for i in range(9):
        f.write(b"127.0.0.1 adobeereg.com " + bytes([ord("a") + i]) * (8 * 1024 * 1024) + b"\r\n")
PY
