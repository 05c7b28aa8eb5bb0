#!/bin/bash
# check_wine32_stop.sh NO32: scripts/with-wine32.sh ends when told. TERM, INT
# and HUP sent to it end the command and all it started, and then the route,
# with the command's status (or the signal's); after a KILL of the route
# itself nothing of it is left either. Each row's command leaves one
# process running and waits for another; "nothing left" is its PID
# namespace empty. The route is taken emulated on any host
# (route.sh); 77 (skipped) with TV_WIN_BUILD=win64, which runs no 32-bit Wine.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
NO32=$1
. "$here/route.sh"
tv_skip_without_wine32
work=$(mktemp -d "${TMPDIR:-/tmp}/tv-route-stop.XXXXXX")
trap 'rm -rf "$work"' EXIT

# signal | the command ("ready": it records its namespace, and the signal
# comes) | status
rows=(
    "TERM|sleep 1000 & ready; sleep 999|143"
    "INT|sleep 1000 & ready; sleep 999|130"
    "HUP|sleep 1000 & ready; sleep 999|129"
    "TERM|trap 'exit 3' TERM; sleep 1000 & ready; wait|3"
    "KILL|sleep 1000 & ready; sleep 999|137"
)
n=0
for row in "${rows[@]}"; do
    IFS='|' read -r sig cmd want <<<"$row"
    n=$((n + 1))
    what="row $n ($sig to the route running \"$cmd\")"
    file=$work/ns.$n
    # A background command of a script ignores INT; the route is started as
    # from a terminal.
    env --default-signal=INT "${ROUTE[@]}" \
        sh -c 'ready() { readlink /proc/self/ns/pid >"$0.new" && mv "$0.new" "$0"; }; eval "$1"' "$file" "$cmd" &
    route=$!
    for _ in $(seq 600); do
        [ ! -s "$file" ] && kill -0 "$route" 2>/dev/null || break
        sleep 0.1
    done
    ns=$(cat "$file" 2>/dev/null)
    if [ -z "$ns" ] || [ "$ns" = "$(tv_pid_ns $$)" ]; then
        fail "$what: the command did not start in a PID namespace of its own"
        kill -KILL "$route" 2>/dev/null
        wait "$route"
        continue
    fi
    kill -s "$sig" "$route"
    tv_wait_ended "$route" 30
    got=$?
    [ "$got" -eq "$want" ] || fail "$what: exit status $got, not $want"
    if ! tv_wait_gone "$ns" 10; then
        fail "$what: left running: $(for p in $(tv_in_ns "$ns"); do cat "/proc/$p/comm"; done 2>/dev/null | tr '\n' ' ')"
        for p in $(tv_in_ns "$ns"); do kill -KILL "$p" 2>/dev/null; done
    fi
done
exit $failed
