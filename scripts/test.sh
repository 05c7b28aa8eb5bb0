#!/usr/bin/env bash
# Every test, unit and end to end, from a fresh Debian 12 machine: installs
# what is missing, builds the presets win32 (and win64 where 32-bit code
# cannot run), native-san and native, and runs ctest in the native build.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$TV_ROOT/scripts/setup.sh" python3

arch=$(tv_wine_arch)
echo "test: building Tarvolen.exe (i686)"
tv_build win32
if [ "$arch" = win64 ]; then
    echo "test: this host cannot run 32-bit code; end-to-end tests use the x86_64 build of the same sources"
    tv_build win64
fi
echo "test: building the native unit tests with the address and undefined-behaviour sanitizers"
tv_build native-san tv_unit_tests
echo "test: building the native tests"
tv_build native
cd "$TV_BUILD/native"
ctest --output-on-failure "$@"
