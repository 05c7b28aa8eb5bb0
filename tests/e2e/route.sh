# Sourced by the checks of scripts/with-wine32.sh (check_wine32*.sh), with
# NO32 set to the native build's tvno32. Sets:
#   W32      scripts/with-wine32.sh
#   FORCE    the words that make this host one whose kernel runs no 32-bit
#            code: tvno32 where it runs 32-bit code, so that the route is
#            taken there too; none elsewhere, where it is taken anyway
#   ROUTE    FORCE and W32: a command through the emulated route
#   failed   0, until fail MESSAGE has said what failed; then 1
# and defines:
#   tv_skip_without_wine32 exits 77 (skipped) where the tests run the x86_64
#                          build, which runs no 32-bit Wine
#   tv_skip_unless_rig32   exits 77 unless the rig's prefix (TV_E2E_STATE) is
#                          a 32-bit one
#   tv_pid_ns PID          PID's PID namespace ("pid:[4026531836]")
#   tv_in_ns NS            the pids of the processes in the namespace NS
#   tv_wait_gone NS SECS   waits up to SECS for NS to hold no process
#   tv_wait_ended PID SECS waits up to SECS for the child PID to end; its
#                          status, or 124 (and it is killed) if it did not
: "${NO32:?}"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
W32=$TV_ROOT/scripts/with-wine32.sh
FORCE=()
if [ "$(tv_wine32)" = native ]; then FORCE=("$NO32"); fi
ROUTE=("${FORCE[@]}" "$W32")
failed=0
fail() { echo "with-wine32.sh: $*" >&2; failed=1; }

tv_skip_without_wine32() {
    if [ "$(tv_wine_arch)" = win64 ]; then
        echo "the x86_64 build runs no 32-bit Wine: skipped"
        exit 77
    fi
}

tv_skip_unless_rig32() {
    : "${TV_E2E_STATE:?}"
    if ! grep -qx '#arch=win32' "$TV_E2E_STATE/prefix/system.reg" 2>/dev/null; then
        echo "the rig's prefix is not a 32-bit one (it runs the x86_64 build): skipped"
        exit 77
    fi
}

tv_pid_ns() { readlink "/proc/$1/ns/pid" 2>/dev/null; }

tv_in_ns() {
    local dir
    for dir in /proc/[0-9]*; do
        if [ "$(readlink "$dir/ns/pid" 2>/dev/null)" = "$1" ]; then echo "${dir#/proc/}"; fi
    done
}

tv_wait_gone() {
    local i
    for i in $(seq $(($2 * 10))); do
        [ -n "$(tv_in_ns "$1")" ] || return 0
        sleep 0.1
    done
    return 1
}

tv_wait_ended() {
    local i
    for i in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        kill -KILL "$1"
        wait "$1" 2>/dev/null
        return 124
    fi
    wait "$1" 2>/dev/null
}
