# Sourced by the scripts: paths and the Windows architecture Wine can run here.
TV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TV_BUILD=${TV_BUILD:-$TV_ROOT/build}

# The product is the 32-bit build. Where the kernel cannot run 32-bit code,
# 32-bit Wine cannot start either, and the same sources built for 64-bit
# Windows stand in for it under 64-bit Wine.
tv_wine_arch() {
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo win32; else echo win64; fi
}

tv_cross_build() {  # arch: win32 | win64
    local arch=$1 toolchain
    case $arch in
        win32) toolchain=i686-w64-mingw32 ;;
        win64) toolchain=x86_64-w64-mingw32 ;;
    esac
    cmake -S "$TV_ROOT" -B "$TV_BUILD/$arch" -DCMAKE_TOOLCHAIN_FILE="$TV_ROOT/cmake/$toolchain.cmake" >/dev/null
    cmake --build "$TV_BUILD/$arch" -j"$(nproc)" >/dev/null
}
