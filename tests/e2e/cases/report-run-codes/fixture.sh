#!/bin/bash
set -euo pipefail
mkdir -p "$C/fx/tools" "$C/fx/bin"
: >"$C/fx/tools/keygen.exe"
: >"$C/fx/tools/crack.exe"
: >"$C/fx/bin/WinDivert64.sys"
