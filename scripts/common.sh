# Sourced by the scripts: paths, the Windows architecture Wine can run here,
# and the builds, which are the presets of CMakePresets.json.
TV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TV_BUILD=${TV_BUILD:-$TV_ROOT/build}

# The product is the 32-bit build. Where the kernel cannot run 32-bit code,
# 32-bit Wine cannot start either, and the same sources built for 64-bit
# Windows stand in for it under 64-bit Wine.
tv_wine_arch() {
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo win32; else echo win64; fi
}

# tv_build PRESET [TARGET...]: configures the preset PRESET (win32, win64,
# native, native-san, fuzz) in $TV_BUILD/PRESET and builds TARGET (all when
# none), quietly. The native build's end-to-end tests run the cross build
# whose programs Wine runs here: the preset names win32; where that is win64,
# the one setting the preset cannot know is given here.
tv_build() {
    local preset=$1 args=()
    shift
    if [ "$preset" = native ] && [ "$(tv_wine_arch)" = win64 ]; then
        args+=(-DTV_WIN_BUILD_DIR:PATH=../win64)
    fi
    cmake -S "$TV_ROOT" --preset "$preset" -B "$TV_BUILD/$preset" "${args[@]}" >/dev/null
    cmake --build "$TV_BUILD/$preset" -j"$(nproc)" ${1:+--target "$@"} >/dev/null
}
