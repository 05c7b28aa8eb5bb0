#!/usr/bin/env bash
# Every test, unit and end to end, from a fresh Debian 12 machine: installs
# what is missing, builds the presets win32 (and win64 where 32-bit code
# cannot run natively), native-san and native, and runs ctest in the native
# build. The end-to-end and layer tests run the product, the win32 build:
# where the kernel runs no 32-bit code, under 32-bit Wine emulated
# (scripts/with-wine32.sh). TV_WIN_BUILD=win64 runs them on the x86_64 build
# under 64-bit Wine instead.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$TV_ROOT/scripts/setup.sh" python3
# The browser driver of the page's tests (tests/browser), from its lock file.
tv_browser_driver >/dev/null

arch=$(tv_wine_arch)
wine32=$(tv_wine32)
run=()
if [ "$arch" = win32 ] && [ "$wine32" != native ]; then
    echo "test: this kernel runs no 32-bit code: the end-to-end tests run Tarvolen.exe (i686) under 32-bit Wine, emulated (scripts/with-wine32.sh)"
    if ! "$TV_ROOT/scripts/with-wine32.sh" true; then
        echo "test: TV_WIN_BUILD=win64 bash scripts/test.sh runs them on the x86_64 build under 64-bit Wine instead" >&2
        exit 1
    fi
    run=("$TV_ROOT/scripts/with-wine32.sh")
fi
echo "test: building Tarvolen.exe (i686)"
tv_build win32
if [ "$arch" = win64 ] || [ "$wine32" != native ]; then
    if [ "$arch" = win64 ]; then
        echo "test: building the x86_64 build of the same sources; the end-to-end tests run it under 64-bit Wine"
    else
        echo "test: building the x86_64 build of the same sources (TV_WIN_BUILD=win64 runs the end-to-end tests on it)"
    fi
    tv_build win64
fi
echo "test: building the native unit tests with the address and undefined-behaviour sanitizers"
tv_build native-san tv_unit_tests
echo "test: building the native tests"
tv_build native
cd "$TV_BUILD/native"
"${run[@]}" ctest --output-on-failure "$@"
