#!/usr/bin/env bash
# wine32-init.sh FOLDER CMD [ARG...]: the first process of the namespaces
# scripts/with-wine32.sh runs CMD in. It mounts FOLDER, the route's Wine
# folder, over /usr/lib/wine and runs CMD as its child, passing the TERM,
# INT and HUP it is sent on to every other process in the namespace. Once
# CMD has ended, every Wine server in the namespace writes its state out
# (the registry) and ends, by itself where it would, else as
# `wineserver -k` ends it; then this exits with CMD's status, and the kernel
# ends whatever else CMD left running with it.
#
# Signals from outside reach a namespace's first process only when it has a
# handler for them; these are set first of all.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
folder=$1
shift
# A signal goes to every process in the namespace but this one, as a
# Ctrl+C goes to all of a terminal's foreground processes: a shell waiting
# for a command would not end before it. The Wine servers take it as
# `wineserver -k` (INT) or as their own end (TERM): they write the registry
# and exit.
cmd= told=
pass_on() {
    told=$1
    if [ -n "$cmd" ]; then kill -s "$1" -1 2>/dev/null; fi
}
for sig in TERM INT HUP; do
    trap "pass_on $sig" "$sig"
done

mount --bind "$folder" /usr/lib/wine || exit 125
# An explicit stdin: an asynchronous command would get /dev/null.
$(tv_own_signals) "$@" <&0 &
cmd=$!
if [ -n "$told" ]; then kill -s "$told" -1 2>/dev/null; fi
# A signal ends a wait early, while CMD may still run; once it has ended,
# wait gives its status, whenever it was reaped.
while kill -0 "$cmd" 2>/dev/null; do wait "$cmd"; done
wait "$cmd"
status=$?

# The Wine servers running in the namespace, a pid a line, each with "ever"
# when it was started to stay for good (-p with no number, as the rig's
# persistent server is).
servers() {
    local dir state arg ever
    for dir in /proc/[0-9]*; do
        case $(cat "$dir/comm" 2>/dev/null) in wineserver*) ;; *) continue ;; esac
        state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "$dir/status" 2>/dev/null)
        case $state in Z | X | '') continue ;; esac
        ever=
        while IFS= read -r -d '' arg; do
            case $arg in -p | --persistent) ever=ever ;; -p* | --persistent=*) ever= ;; esac
        done 2>/dev/null <"$dir/cmdline"
        echo "${dir#/proc/} $ever"
    done
}

# A server ends by itself once the last program it serves has ended: after
# its persistence (0 s from Debian's wineserver script, Wine's default 3 s)
# it tells its system processes to end and gives them up to 6 s. So the
# others are waited for 10 s at most, none when the route was told to end.
wait_for=100
if [ -n "$told" ]; then wait_for=0; fi
for _ in $(seq "$wait_for"); do
    [ -n "$(servers | awk '$2 != "ever"')" ] || break
    sleep 0.1
done
# The rest as `wineserver -k` ends them (SIGINT): each ends its programs,
# writes the registry and exits, within a few seconds.
pids=$(servers | awk '{ print $1 }')
if [ -n "$pids" ]; then
    kill -s INT $pids 2>/dev/null
    for _ in $(seq 100); do
        [ -n "$(servers)" ] || break
        sleep 0.1
    done
fi
exit "$status"
