#!/bin/bash
# check_wine32_kept.sh NO32: what Wine writes in a run of scripts/with-wine32.sh
# is in the prefix once the route has ended, and the next run reads it: a
# value of the registry, and the program's settings across two runs of
# scripts/run.sh. In the rig's 32-bit prefix (TV_E2E_STATE), with the route
# taken emulated on any host (route.sh, NO32 the native tvno32); 77
# (skipped) where the rig runs the x86_64 build.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
NO32=$1
. "$here/route.sh"
tv_skip_unless_rig32
# The rig's own persistent server is stopped meanwhile, so that each run's
# Wine has a server in the route; it is started again at the end. Every
# Wine program here runs in a route too: a Wine server ended as a service
# starts would leave the service waiting for ever.
. "$here/../../scripts/harness.sh" || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/tv-route-reg.XXXXXX")
# A Wine program in the rig's prefix, in a run of the route of its own.
route_wine() { "${ROUTE[@]}" sh -c '"$TV_WINE" "$@" </dev/null >/dev/null 2>&1' sh "$@"; }
finish() {
    route_wine reg delete 'HKCU\Software\tvroute' /f
    route_wine reg delete 'HKCU\Software\tvs' /f
    tv_persistent_server
    rm -rf "$work"
}
trap finish EXIT
# The value NAME of the key KEY (as user.reg writes it: "Software\\tvroute")
# in the prefix's user.reg, as the file holds it.
stored() {
    key="[$1]" name="\"$2\"=" awk '
        /^\[/ { inside = index($0, ENVIRON["key"]) == 1; next }
        inside && index($0, ENVIRON["name"]) == 1 {
            v = substr($0, length(ENVIRON["name"]) + 1); gsub(/^"|"$/, "", v); print v
        }
    ' "$WINEPREFIX/user.reg"
}

# The registry, however the run's Wine server ends: by itself, ended (a
# persistent one) or with the route told to end.
tv_stop_wine
key='HKCU\Software\tvroute'
# row | before the value is written | after it | signal to the route | status
rows=(
    'by-itself|||none|0'
    'persistent|"$TV_WINESERVER" -p;||none|0'
    'told||touch "$1.written"; sleep 1000|TERM|143'
)
for row in "${rows[@]}"; do
    IFS='|' read -r name before after sig want <<<"$row"
    value=$name-$RANDOM$RANDOM
    "${ROUTE[@]}" sh -c "$before"' "$TV_WINE" reg add "$2" /v "$3" /d "$4" /f </dev/null >"$1.log" 2>&1; '"$after" \
        sh "$work/$name" "$key" "$name" "$value" &
    route=$!
    if [ "$sig" != none ]; then
        for _ in $(seq 600); do
            [ ! -e "$work/$name.written" ] && kill -0 "$route" 2>/dev/null || break
            sleep 0.1
        done
        kill -s "$sig" "$route"
    fi
    tv_wait_ended "$route" 120
    got=$?
    [ "$got" -eq "$want" ] || fail "registry, $name: the route's exit status $got, not $want ($(cat "$work/$name.log"))"
    got=$(stored 'Software\\tvroute' "$name")
    [ "$got" = "$value" ] || fail "registry, $name: user.reg holds \"$got\", not the value written, \"$value\""
    echo "$name $value" >>"$work/written"
done
"${ROUTE[@]}" sh -c '"$TV_WINE" reg query "$2" </dev/null >"$1" 2>&1' sh "$work/query" "$key"
while read -r name value; do
    grep -q "^ *$name *REG_SZ *$value" "$work/query" ||
        fail "registry, $name: the next run of the route read no \"$value\": $(cat "$work/query")"
done <"$work/written"

# The program's settings across two runs of scripts/run.sh with a display,
# where it takes the route: its window, closed as a person closes it
# (WM_CLOSE, from taskkill once the program runs), keeps its bounds
# and run history in the rig's prefix, on the rig's display. Between the
# runs the stored size and day of last use are set to another size and an
# old day: the second run shows its window in that size, keeps it and
# stores today.
exe=$TV_BUILD/win32/src/app/Tarvolen.exe
runsh=("${ROUTE[@]}" bash "$TV_ROOT/scripts/run.sh")
if [ ${#FORCE[@]} -gt 0 ]; then runsh=("${FORCE[@]}" bash "$TV_ROOT/scripts/run.sh"); fi
# The program runs in a route, and the route's Wine server does: a process
# of another PID namespace (not the grep here) whose command line names the
# exe, and a wineserver in that namespace. Until the server is up, a Wine
# program from here would start one of its own outside the route.
program_runs() {
    local f p ns
    for f in $(grep -lsF "$exe" /proc/[0-9]*/cmdline); do
        p=${f#/proc/}
        ns=$(tv_pid_ns "${p%/cmdline}")
        [ -n "$ns" ] && [ "$ns" != "$(tv_pid_ns $$)" ] || continue
        for p in $(tv_in_ns "$ns"); do
            case $(cat "/proc/$p/comm" 2>/dev/null) in wineserver*) return 0 ;; esac
        done
    done
    return 1
}
run_and_close() {
    local pid
    (cd "$work" && TV_RUN_STATE=$TV_E2E_STATE "${runsh[@]}" >"$work/run$1.log" 2>&1) &
    pid=$!
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        if program_runs; then route_wine taskkill /im Tarvolen.exe; fi
        sleep 0.5
    done
    tv_wait_ended "$pid" 60 || fail "run.sh, run $1: $(cat "$work/run$1.log")"
}
settings='Software\\tvs\\MainForm'
route_wine reg delete 'HKCU\Software\tvs' /f
run_and_close 1
for name in Left Top Width Height NumRuns Lastdate; do
    [ -n "$(stored "$settings" "$name")" ] || fail "run.sh, run 1: user.reg holds no $name after the window's close"
done
"${ROUTE[@]}" sh -c 'for v; do "$TV_WINE" reg add "HKCU\Software\tvs\MainForm" /v "${v%%:*}" /d "${v#*:}" /f; done \
    </dev/null >/dev/null 2>&1' sh Width:750 Height:380 Lastdate:5
run_and_close 2
got="$(stored "$settings" Width)x$(stored "$settings" Height)"
[ "$got" = 750x380 ] || fail "run.sh, run 2: the stored size is $got, not the one it started with, 750x380"
got=$(stored "$settings" Lastdate)
case $got in '' | 5) fail "run.sh, run 2: the day of last use is \"$got\", not today" ;; esac
exit $failed
