#!/bin/bash
# cleanup.sh STATE_DIR: stops what setup.sh started there: the prefix's Wine
# processes and server, and the rig's Xvfb.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TV_E2E_STATE=$1
. "$here/wine_env.sh"
if [ -d "$WINEPREFIX" ]; then "$TV_WINESERVER" -k 2>/dev/null; fi
pidfile=$TV_E2E_STATE/xvfb.pid
if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    # Only if that pid is still our Xvfb.
    if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '^Xvfb :[0-9]* -displayfd'; then
        kill "$pid"
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    fi
    rm -f "$pidfile"
fi
exit 0
