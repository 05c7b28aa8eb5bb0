# Wine environment of the end-to-end rig. Source it with TV_E2E_STATE set to
# the rig's state folder (default: ./e2e-state). It sets:
#   TV_WINEARCH, WINEARCH   win32 where 32-bit Windows programs run here, else win64
#   TV_WIN_BUILD            the cross build whose programs run here (win32 or win64)
#   TV_WINE, TV_WINESERVER  the Wine loader and server for that architecture
#   WINEPREFIX, HOME        the prefix and a home of its own, both inside the state folder
#   WINEDEBUG, DISPLAY      quiet Wine; the rig's Xvfb display once setup.sh has started it
#   TV_C                    the prefix's drive C: as a host path
# and defines tv_wine (runs a Windows program in the prefix), tv_winpath
# (host path -> Windows path through drive Z:) and tv_prefix_fonts (Wine's own
# fonts into the prefix).

TV_E2E_STATE=${TV_E2E_STATE:-$PWD/e2e-state}
case $TV_E2E_STATE in /*) ;; *) TV_E2E_STATE=$PWD/$TV_E2E_STATE ;; esac

# The architecture is chosen in one place for the whole project.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
if [ -z "${TV_WINE:-}" ]; then
    TV_WINEARCH=$(tv_wine_arch)
    if [ "$TV_WINEARCH" = win32 ]; then TV_WINE=/usr/lib/wine/wine; else TV_WINE=/usr/lib/wine/wine64; fi
fi
TV_WINEARCH=${TV_WINEARCH:-win64}
TV_WIN_BUILD=$TV_WINEARCH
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
# No menu entries, file associations or Mono/Gecko prompts in a test prefix.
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
# TV_WINE_LOCALE set (made with tv_locale), they run in that locale.
tv_wine() {
    local out rc limits=() run=()
    out=$(mktemp "${TMPDIR:-/tmp}/tv_wine.XXXXXX")
    if [ -n "${TV_DATA_LIMIT:-}" ]; then limits+=("--data=$TV_DATA_LIMIT"); fi
    if [ -n "${TV_FILE_LIMIT:-}" ]; then limits+=("--fsize=$TV_FILE_LIMIT"); fi
    if [ ${#limits[@]} -gt 0 ]; then run=(sh -c 'trap "" XFSZ; exec "$@"' sh prlimit "${limits[@]}"); fi
    if [ -n "${TV_WINE_LOCALE:-}" ]; then run+=(env "LC_ALL=$TV_WINE_LOCALE"); fi
    "${run[@]}" "$TV_WINE" "$@" </dev/null >"$out" 2>"$out.err"
    rc=$?
    cat "$out"
    cat "$out.err" >&2
    rm -f "$out" "$out.err"
    return $rc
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
