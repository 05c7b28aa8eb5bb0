#!/bin/bash
# Tarvolen.exe in a downloads folder where someone left a DLL under the name
# of a system DLL that a window program loads once it runs (uxtheme.dll, the
# theme library). The same DLL beside a plain window program shows that this
# Wine, told to prefer a DLL found on disk (dll-overrides) as Windows does
# for DLLs it does not keep in its list of known ones, loads the plant.
set -euo pipefail
built=$(dirname "$TV_DRIVER")/../planted
mkdir -p "$C/fx/downloads" "$C/fx/control"
cp "$TV_APP" "$C/fx/downloads/Tarvolen.exe"
cp "$built/tvplainwindow.exe" "$C/fx/control/"
for d in downloads control; do cp "$built/tvmarker.dll" "$C/fx/$d/uxtheme.dll"; done
