#!/usr/bin/env bash
# Runs Tarvolen under Wine on this machine, from a fresh Debian 12 machine on:
# installs what is missing and builds first.
#  - With a display ($DISPLAY), opens the window there; "tvfiles.txt" lands
#    in the folder this script was started from.
#  - Without one, starts a virtual display and shows the main job end to end:
#    scan, save, the saved list, and a screenshot of the window.
# With TV_LOCALE set (ja_JP.UTF-8, say), Wine runs in that locale, and so
# in its ANSI code page (932). With TV_DPI set (144, say: 150%), Wine draws
# at that display scale.
# It runs the product, the i686 build: where the kernel runs no 32-bit code,
# under 32-bit Wine emulated (scripts/with-wine32.sh), and where even that
# cannot be had, the x86_64 build of the same sources under 64-bit Wine, as
# TV_WIN_BUILD=win64 asks anywhere.
set -euo pipefail
source "$(dirname "$0")/common.sh"
# The demo, with no display, makes its screenshot with ImageMagick.
demo_tools=()
if [ -z "${DISPLAY:-}" ]; then demo_tools=(imagemagick); fi
bash "$TV_ROOT/scripts/setup.sh" "${demo_tools[@]}"

arch=$(tv_wine_arch)
if [ "$arch" = win32 ] && [ "$(tv_wine32)" = no ]; then
    if "$TV_ROOT/scripts/with-wine32.sh" true; then
        echo "run: this kernel runs no 32-bit code: running Tarvolen.exe (i686) under 32-bit Wine, emulated (scripts/with-wine32.sh)"
        exec "$TV_ROOT/scripts/with-wine32.sh" bash "$0" "$@"
    fi
    echo "run: running the x86_64 build of the same sources under 64-bit Wine instead"
    export TV_WIN_BUILD=win64
    arch=win64
fi
echo "run: building Tarvolen.exe (i686)"
tv_build win32
if [ "$arch" = win64 ]; then
    echo "run: building the x86_64 build of the same sources, which runs here"
    tv_build win64
fi
exe=$TV_BUILD/$arch/src/app/Tarvolen.exe

if [ -n "${DISPLAY:-}" ]; then
    # A prefix of its own that keeps the settings from one run to the next
    # (TV_RUN_STATE names another state folder for it).
    export TV_E2E_STATE=${TV_RUN_STATE:-$TV_BUILD/run-$arch}
    mkdir -p "$TV_E2E_STATE/home"
    source "$TV_ROOT/scripts/harness.sh"
    tv_boot_prefix
    tv_display_scale "${TV_DPI:-96}"
    tv_use_locale "${TV_LOCALE:-}"
    exec env ${TV_WINE_LOCALE:+LC_ALL=$TV_WINE_LOCALE} "$TV_WINE" "$exe"
fi

# The end-to-end rig: a virtual display, a fresh prefix.
state=$TV_BUILD/demo-state
trap 'bash "$TV_ROOT/tests/e2e/cleanup.sh" "$state"' EXIT
# A screen large enough for the window at 200% when a scale is asked for.
TV_E2E_DPI=${TV_DPI:-} TV_E2E_SCREEN=${TV_DPI:+1921x1081x24} bash "$TV_ROOT/tests/e2e/setup.sh" "$state" >/dev/null
export TV_E2E_STATE=$state
source "$TV_ROOT/scripts/harness.sh"
tv_use_locale "${TV_LOCALE:-}"
C=$TV_C bash "$TV_ROOT/scripts/demo/fixture.sh"
echo "run: no display; showing the main job on a virtual one (sample files in C:\\demo)"
mkdir -p "$state/out"
(cd "$state/out" && tv_wine "$TV_BUILD/$arch/tests/e2e/driver/tvdrive.exe" --exe "$(tv_winpath "$exe")" \
    --cwd 'C:\work' "$(tv_winpath "$TV_ROOT/scripts/demo/steps")" >"$state/out/steps.log" 2>&1) || {
    cat "$state/out/steps.log" >&2
    exit 1
}
echo "run: pressed \"Search For Files\", then \"Save List to File\", answered \"Saved to filename tvfiles.txt\"."
echo "run: C:\\work\\tvfiles.txt holds:"
sed 's/\r$//; s/^/    /' "$TV_C/work/tvfiles.txt"
shot=$TV_BUILD/tarvolen-window.png
convert "$state/out/window.bmp" "$shot"
echo "run: screenshot of the window: $shot"
