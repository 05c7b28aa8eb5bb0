#!/bin/bash
# 70,000 finds in one folder: a list of 70,003 lines.
set -euo pipefail
python3 - "$C/fx/many" <<'PY'
import os, sys
os.makedirs(sys.argv[1])
for i in range(70000):
    open(os.path.join(sys.argv[1], "keygen%05d.exe" % i), "w").close()
PY
