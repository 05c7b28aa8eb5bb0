#!/usr/bin/env bash
# Every test, unit and end to end, from a fresh Debian 12 machine: installs
# what is missing, builds both ways, runs ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$TV_ROOT/scripts/setup.sh" python3

arch=$(tv_wine_arch)
echo "test: building Tarvolen.exe (i686)"
tv_cross_build win32
if [ "$arch" = win64 ]; then
    echo "test: this host cannot run 32-bit code; end-to-end tests use the x86_64 build of the same sources"
    tv_cross_build win64
fi
echo "test: building the native unit tests with the address and undefined-behaviour sanitizers"
cmake -S "$TV_ROOT" -B "$TV_BUILD/native-san" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DCMAKE_CXX_FLAGS="-O0 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
      >/dev/null
cmake --build "$TV_BUILD/native-san" -j"$(nproc)" --target tv_unit_tests >/dev/null
echo "test: building the native tests"
cmake -S "$TV_ROOT" -B "$TV_BUILD/native" -DTV_WIN_BUILD_DIR="$TV_BUILD/$arch" \
      -DTV_PRODUCT_EXE="$TV_BUILD/win32/src/app/Tarvolen.exe" \
      -DTV_SAN_UNIT_TESTS="$TV_BUILD/native-san/tests/unit/tv_unit_tests" >/dev/null
cmake --build "$TV_BUILD/native" -j"$(nproc)" >/dev/null
cd "$TV_BUILD/native"
ctest --output-on-failure "$@"
