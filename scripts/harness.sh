# The Wine harness, sourced by every script that runs a Windows program here:
# the end-to-end rig (tests/e2e/setup.sh, run_case.sh, cleanup.sh, ...), the
# run command (scripts/run.sh) and the benchmarks (bench/). Each step of
# setting Wine up is written here once.
#
# Source it with TV_E2E_STATE set to the state folder (default ./e2e-state):
# the prefix, a home of its own and the logs live there, as does what
# tv_start_display started. It sets:
#   TV_WINEARCH, WINEARCH   the prefix's architecture: win32 for the product's
#                           build, win64 for the x86_64 one (tv_wine_arch of
#                           common.sh chooses)
#   TV_WIN_BUILD            the cross build whose programs run here (win32 or win64)
#   TV_WINE, TV_WINESERVER  the Wine loader and server for that architecture
#                           (a caller may set TV_WINE and TV_WINEARCH first)
# 32-bit Wine on a kernel that runs no 32-bit code runs only inside
# scripts/with-wine32.sh: sourced outside it there, this says so and
# returns 1.
#   WINEPREFIX, HOME        STATE/prefix and STATE/home
#   WINEDEBUG, DISPLAY      quiet Wine; the display tv_start_display started
#                           for this state folder, when there is one
#   TV_C                    the prefix's drive C: as a host path
# and defines:
#   tv_wine PROGRAM ARG...  a Windows program in the prefix (output through files)
#   tv_winpath PATH         host path -> Windows path through drive Z:
#   tv_reg_query NAME       the program's settings value NAME ("REG_SZ 163")
#   tv_pinned               the words that pin a command as TV_WINE_CPU asks
#   tv_locale NAME          the C library's locale NAME, made in the state folder
#   tv_use_locale NAME      tv_wine in the locale NAME from here on
#   tv_prefix_fonts         Wine's own fonts copied into the prefix
#   tv_start_display [FIRST [SCREEN]]  Xvfb on the first free display from FIRST
#   tv_boot_prefix          a prefix booted once, its services stopped, the fonts in it
#   tv_display_scale DPI    the prefix's display scale, for the programs started after it
#   tv_persistent_server    one Wine server for the prefix until tv_stop
#   tv_without_window_manager   the prefix's windows drawn by Wine itself
#   tv_stop_wine            the prefix's Wine processes and server ended
#   tv_stop                 those, and the display tv_start_display started
#   tv_refuse_new_files DIR a folder no file can be made in, root or not (chattr +i)
#   tv_accept_new_files     every such folder back to an ordinary one
# With TV_WINE_CPU set (a CPU number), the server and every program run
# pinned to that CPU.

TV_E2E_STATE=${TV_E2E_STATE:-$PWD/e2e-state}
case $TV_E2E_STATE in /*) ;; *) TV_E2E_STATE=$PWD/$TV_E2E_STATE ;; esac

# The architecture is chosen in one place for the whole project.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [ -z "${TV_WINE:-}" ]; then
    TV_WINEARCH=$(tv_wine_arch) || return 1
    if [ "$TV_WINEARCH" = win32 ]; then TV_WINE=/usr/lib/wine/wine; else TV_WINE=/usr/lib/wine/wine64; fi
fi
TV_WINEARCH=${TV_WINEARCH:-win64}
TV_WIN_BUILD=$TV_WINEARCH
if [ "$TV_WINE" = /usr/lib/wine/wine ] && [ "$(tv_wine32)" = no ]; then
    echo "32-bit Wine does not run on this kernel as it is: run this under scripts/with-wine32.sh" \
        "(or with TV_WIN_BUILD=win64, on the x86_64 build under 64-bit Wine)" >&2
    return 1
fi
if [ -x /usr/lib/wine/wineserver64 ]; then
    TV_WINESERVER=/usr/lib/wine/wineserver64
else
    TV_WINESERVER=/usr/lib/wine/wineserver32
fi

WINEARCH=$TV_WINEARCH
WINEPREFIX=$TV_E2E_STATE/prefix
WINESERVER=$TV_WINESERVER
HOME=$TV_E2E_STATE/home
WINEDEBUG=-all
# No menu entries, file associations or Mono/Gecko prompts in a prefix of ours.
WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
TV_C=$WINEPREFIX/drive_c
if [ -f "$TV_E2E_STATE/display" ]; then
    DISPLAY=$(cat "$TV_E2E_STATE/display")
fi
export TV_E2E_STATE TV_WINE TV_WINEARCH TV_WIN_BUILD TV_WINESERVER TV_C
export WINEARCH WINEPREFIX WINESERVER HOME WINEDEBUG WINEDLLOVERRIDES DISPLAY

# Runs a Windows program in the prefix. Its output goes through files, not
# pipes: Wine's helper processes (the desktop, services) inherit the standard
# handles of whatever started them and outlive it, and a pipe they hold never
# ends, so a caller reading one (ctest, $(...)) would wait forever.
# With TV_DATA_LIMIT set (bytes), the program and all it starts run with
# that limit on their data segment, as on a machine short of memory. With
# TV_FILE_LIMIT set (bytes), no file they write grows past that size: a
# write that would is cut short or fails, as on a disk with only that much
# room left (the signal that would end them instead is ignored). With
# TV_WINE_LOCALE set (made with tv_locale), they run in that locale; with
# TV_WINE_CPU set, on that CPU.
tv_wine() {
    local out rc limits=() run=()
    out=$(mktemp "${TMPDIR:-/tmp}/tv_wine.XXXXXX")
    if [ -n "${TV_DATA_LIMIT:-}" ]; then limits+=("--data=$TV_DATA_LIMIT"); fi
    if [ -n "${TV_FILE_LIMIT:-}" ]; then limits+=("--fsize=$TV_FILE_LIMIT"); fi
    if [ ${#limits[@]} -gt 0 ]; then run=(sh -c 'trap "" XFSZ; exec "$@"' sh prlimit "${limits[@]}"); fi
    if [ -n "${TV_WINE_LOCALE:-}" ]; then run+=(env "LC_ALL=$TV_WINE_LOCALE"); fi
    "${run[@]}" $(tv_pinned) "$TV_WINE" "$@" </dev/null >"$out" 2>"$out.err"
    rc=$?
    cat "$out"
    cat "$out.err" >&2
    rm -f "$out" "$out.err"
    return $rc
}

# The words that pin a command to TV_WINE_CPU; none when it is not set.
tv_pinned() {
    if [ -n "${TV_WINE_CPU:-}" ]; then echo taskset -c "$TV_WINE_CPU"; fi
}

# /a/b c -> Z:\a\b c (drive Z: is the host's root in every Wine prefix)
tv_winpath() {
    local p=$1
    case $p in /*) ;; *) p=$PWD/$p ;; esac
    printf 'Z:%s\n' "$(printf '%s' "$p" | tr / '\\')"
}

# The program's settings value NAME as `reg query` shows it ("TYPE DATA"),
# nothing when it is missing.
tv_reg_query() {
    tv_wine reg query 'HKCU\Software\tvs\MainForm' /v "$1" 2>/dev/null |
        tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; sub(/^ +/, ""); print }'
}

# Makes the C library's locale NAME ("ja_JP.UTF-8") in the state folder,
# once, and points LOCPATH there. Wine takes the ANSI code page from the
# locale and converts file names with its character set, so a locale the
# C library lacks would run in the wrong code page with garbled names.
tv_locale() {
    local dir=$TV_E2E_STATE/locales
    export LOCPATH=$dir
    [ -d "$dir/$1" ] && return 0
    mkdir -p "$dir"
    localedef -i "${1%%.*}" -f "${1#*.}" "$dir/$1" >/dev/null 2>&1 || [ -d "$dir/$1" ]
}

# tv_wine runs in the locale NAME from here on (TV_LOCALE for the commands
# that take it); nothing when NAME is empty.
tv_use_locale() {
    [ -n "$1" ] || return 0
    tv_locale "$1" || { echo "cannot make the locale $1 (Debian's locales package has its sources)" >&2; return 1; }
    export TV_WINE_LOCALE=$1
}

# Wine's own fonts (Debian's fonts-wine: Marlett for the title bar's buttons,
# the bitmap MS Sans Serif the program asks for, Tahoma for captions and
# message boxes) into the prefix's Fonts folder. Debian's Wine 8 looks for
# them in "<data dir>\..\fonts", a path it cannot open, so without this they
# are never loaded and every face falls back to a system font (the buttons'
# symbols then show as letters). Wine reads C:\windows\Fonts at each start.
tv_prefix_fonts() {
    local src=/usr/share/wine/fonts f
    for f in marlett.ttf sserife.fon tahoma.ttf tahomabd.ttf; do
        [ -f "$src/$f" ] || { echo "Wine's fonts are missing ($src/$f): install fonts-wine (scripts/setup.sh does)" >&2; return 1; }
    done
    mkdir -p "$TV_C/windows/Fonts"
    cp -u "$src"/*.ttf "$src"/*.fon "$TV_C/windows/Fonts/"
}

# tv_start_display [FIRST [SCREEN]]: an Xvfb of the state folder's own on the
# first free display from :FIRST (70) up, the low numbers being left to
# people, with a screen of SCREEN (1025x769x24: an odd size, so centring
# shows its integer division). Its pid goes to STATE/xvfb.pid, its display
# to STATE/display (read back whenever this file is sourced) and DISPLAY.
tv_start_display() {
    local first=${1:-70} screen=${2:-1025x769x24} n pid
    for n in $(seq "$first" $((first + 129))); do
        : >"$TV_E2E_STATE/display.fd"
        exec 3>"$TV_E2E_STATE/display.fd"
        Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset >"$TV_E2E_STATE/xvfb.log" 2>&1 &
        pid=$!
        exec 3>&-
        while kill -0 "$pid" 2>/dev/null && [ ! -s "$TV_E2E_STATE/display.fd" ]; do sleep 0.02; done
        if [ -s "$TV_E2E_STATE/display.fd" ]; then
            echo "$pid" >"$TV_E2E_STATE/xvfb.pid"
            echo ":$(tr -dc 0-9 <"$TV_E2E_STATE/display.fd")" >"$TV_E2E_STATE/display"
            export DISPLAY
            DISPLAY=$(cat "$TV_E2E_STATE/display")
            return 0
        fi
    done
    echo "no free X display for Xvfb" >&2
    cat "$TV_E2E_STATE/xvfb.log" >&2
    return 1
}

# Boots the prefix unless it has been booted (saying so; its log:
# STATE/wineboot.log) and puts Wine's fonts in it. The services that booting
# leaves running come up in a tangle here (two service managers, an RPC
# service that never starts, and then every program waits 10 s for its
# desktop): they are all stopped; they start cleanly on demand.
tv_boot_prefix() {
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "booting the Wine prefix $WINEPREFIX"
        tv_wine wineboot -i >"$TV_E2E_STATE/wineboot.log" 2>&1 ||
            { cat "$TV_E2E_STATE/wineboot.log" >&2; return 1; }
        tv_stop_wine
    fi
    tv_prefix_fonts
}

# The prefix's display scale in pixels per inch (96 is 100%, 144 150%), as
# Windows keeps it: for the user and for the machine's fonts. Wine reads it
# when a program starts, so it is set before the first start; the prefix's
# Wine processes are stopped so that none keeps the old one.
tv_display_scale() {
    local key
    for key in 'HKCU\Control Panel\Desktop' \
               'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        tv_wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null || return 1
    done
    tv_stop_wine
}

# One server for the prefix from here on, which stays up between programs
# until tv_stop (pinned with the programs under TV_WINE_CPU); one already
# running for the prefix is stopped first.
tv_persistent_server() {
    tv_stop_wine
    $(tv_pinned) "$TV_WINESERVER" -p </dev/null >/dev/null 2>&1
}

# With no window manager, hiding a window the X driver calls managed waits
# 2 s for a state change that never comes: Wine handles every window itself.
tv_without_window_manager() {
    tv_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
}

# Ends the prefix's Wine processes and its server, if any run.
tv_stop_wine() {
    "$TV_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
}

# DIR refuses new files, even to root (who passes over every file mode): it
# is made immutable (chattr +i), which leaves the files in it as writable as
# they were. Noted in STATE/immutable, for tv_accept_new_files: nothing
# removes an immutable folder, nor anything in it.
tv_refuse_new_files() {
    chattr +i -- "$1" || { echo "cannot make $1 immutable (chattr +i): the file system or the rights do not allow it" >&2; return 1; }
    printf '%s\n' "$1" >>"$TV_E2E_STATE/immutable"
}

# Every folder tv_refuse_new_files made immutable is an ordinary one again.
tv_accept_new_files() {
    local list=$TV_E2E_STATE/immutable dir
    [ -f "$list" ] || return 0
    while IFS= read -r dir; do
        [ -z "$dir" ] || chattr -i -- "$dir" 2>/dev/null || true
    done <"$list"
    rm -f "$list"
}

# Stops what the harness started for the state folder: the prefix's Wine
# processes and server, and the Xvfb whose pid tv_start_display recorded,
# if that pid is still an Xvfb of ours.
tv_stop() {
    local pid pidfile=$TV_E2E_STATE/xvfb.pid
    if [ -d "$WINEPREFIX" ]; then tv_stop_wine; fi
    if [ -f "$pidfile" ]; then
        pid=$(cat "$pidfile")
        if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '^Xvfb :[0-9]* -displayfd'; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        fi
        rm -f "$pidfile" "$TV_E2E_STATE/display"
    fi
    return 0
}
