#!/bin/bash
set -euo pipefail
[ -f "$C/fx/control/uxtheme.dll.ran" ] ||
    { echo "the plain window program did not load the planted uxtheme.dll: the case shows nothing in this Wine" >&2; exit 1; }
if [ -f "$C/fx/downloads/uxtheme.dll.ran" ]; then
    echo "Tarvolen.exe loaded the uxtheme.dll planted beside it" >&2
    exit 1
fi
