#!/bin/bash
# run_wow64.sh STATE EXE: runs a 32-bit Windows console program the way
# 64-bit Windows runs one (WOW64, where the system folder is redirected):
# under 32-bit Wine in a fresh 64-bit prefix of its own in STATE, stopped
# again afterwards. Passes the program's exit code on; 77 (skipped) where
# this host cannot run 32-bit code.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
state=$1 exe=$2
. "$here/../../scripts/common.sh"
if [ "$(tv_wine_arch)" != win32 ]; then
    echo "32-bit Wine cannot run on this host: skipped"
    exit 77
fi
[ -f "$exe" ] || { echo "$exe is not built" >&2; exit 1; }
rm -rf "$state"
mkdir -p "$state/home"
state=$(cd "$state" && pwd)
export WINEPREFIX=$state/prefix WINEARCH=win64 HOME=$state/home WINEDEBUG=-all
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset DISPLAY
# Output through files: Wine's helper processes outlive their starter and
# would hold a pipe open.
if ! /usr/lib/wine/wine64 wineboot -i </dev/null >"$state/wineboot.log" 2>&1; then
    cat "$state/wineboot.log" >&2
    "$WINESERVER" -k 2>/dev/null
    exit 1
fi
/usr/lib/wine/wine "Z:$(printf '%s' "$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")" | tr / '\\')" \
    </dev/null >"$state/out.txt" 2>"$state/err.txt"
rc=$?
"$WINESERVER" -k 2>/dev/null
cat "$state/out.txt"
cat "$state/err.txt" >&2
exit $rc
