#!/bin/bash
# setup.sh STATE_DIR [EXE...]: starts the rig's Xvfb on a free display and
# boots a fresh Wine prefix inside STATE_DIR; records what it started so
# cleanup.sh can stop exactly that. Each EXE given is checked to be built and
# runnable in the prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TV_E2E_STATE=$1
shift
. "$here/wine_env.sh"
# PE machine of a Windows program: 14c for i386, 8664 for x86-64.
pe_machine() {
    local off
    off=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    od -An -tx2 -j$((off + 4)) -N2 "$1" | tr -d ' '
}
for exe in "$@"; do
    [ -f "$exe" ] || { echo "$exe is not built" >&2; exit 1; }
    case $TV_WINEARCH:$(pe_machine "$exe") in
        win32:014c | win64:8664) ;;
        *) echo "$exe does not run in a $TV_WINEARCH prefix: take it from the $TV_WIN_BUILD cross build" >&2
           exit 1 ;;
    esac
done
# Start afresh, but never empty a folder that is not a state folder of ours.
if [ -d "$TV_E2E_STATE" ] && [ -n "$(ls -A "$TV_E2E_STATE")" ] && [ ! -f "$TV_E2E_STATE/.tv-e2e-state" ]; then
    echo "$TV_E2E_STATE is not empty and not an end-to-end state folder" >&2
    exit 1
fi
"$here/cleanup.sh" "$TV_E2E_STATE" 2>/dev/null || true
rm -rf "$TV_E2E_STATE"
mkdir -p "$TV_E2E_STATE/home" "$TV_E2E_STATE/out"
touch "$TV_E2E_STATE/.tv-e2e-state"
. "$here/wine_env.sh"

# An odd screen size, so centring shows its integer division.
screen=${TV_E2E_SCREEN:-1025x769x24}
# The first free display from :70 up (the low numbers are left to people).
started=
for n in $(seq 70 199); do
    : >"$TV_E2E_STATE/display.fd"
    exec 3>"$TV_E2E_STATE/display.fd"
    Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset >"$TV_E2E_STATE/xvfb.log" 2>&1 &
    pid=$!
    exec 3>&-
    while kill -0 "$pid" 2>/dev/null && [ ! -s "$TV_E2E_STATE/display.fd" ]; do sleep 0.02; done
    if [ -s "$TV_E2E_STATE/display.fd" ]; then
        echo "$pid" >"$TV_E2E_STATE/xvfb.pid"
        started=1
        break
    fi
done
[ -n "$started" ] || { echo "no free X display for Xvfb" >&2; cat "$TV_E2E_STATE/xvfb.log" >&2; exit 1; }
echo ":$(tr -dc 0-9 <"$TV_E2E_STATE/display.fd")" >"$TV_E2E_STATE/display"
. "$here/wine_env.sh"
echo "display $DISPLAY ($screen), prefix $WINEPREFIX ($WINEARCH)"

mkdir -p "$WINEPREFIX"
"$TV_WINE" wineboot -i </dev/null >"$TV_E2E_STATE/wineboot.log" 2>&1
# The services that booting leaves running come up in a tangle here (two
# service managers, an RPC service that never starts, and then every program
# waits 10 s for its desktop): stop them all; they start cleanly on demand.
"$TV_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
# One server for the whole run: it stays up between cases until cleanup.
"$TV_WINESERVER" -p </dev/null >/dev/null 2>&1
tv_prefix_fonts
# With no window manager, hiding a window the X driver calls managed waits
# 2 s for a state change that never comes; let Wine handle every window.
tv_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
hosts=$TV_C/windows/system32/drivers/etc/hosts
if [ -f "$hosts" ]; then cp -p "$hosts" "$TV_E2E_STATE/hosts.orig"; fi
mkdir -p "$TV_C/work"
echo "prefix ready"
