#!/bin/bash
# Names whose letters reach below the line ("g", "p", "y", "_"), which a row
# lower than its font cuts off.
set -euo pipefail
mkdir -p "$C/fx/Setup_Keygen" "$C/fx/Security Copy"
: > "$C/fx/Setup_Keygen/keygen_setup.exe"
: > "$C/fx/Security Copy/Crack_Patch.jpg.exe"
