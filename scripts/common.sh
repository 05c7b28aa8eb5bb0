# Sourced by the scripts: paths, how 32-bit Wine runs here, the Windows
# build the scripts run under Wine, and the builds, which are the presets of CMakePresets.json.
TV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TV_BUILD=${TV_BUILD:-$TV_ROOT/build}

# How 32-bit Wine runs here: "native" where the kernel runs 32-bit code;
# "emulated" inside the route of scripts/with-wine32.sh, whose copy of the
# Wine folder holds the real loader as wine-i386; "no" elsewhere (the kernel
# runs no 32-bit code, and with-wine32.sh readies that route). The probe is in
# braces so that the shell's own word on a loader ended by a signal (a
# kernel that ends 32-bit processes at their first system call) goes where
# its output goes.
tv_wine32() {
    if [ -x /usr/lib/wine/wine-i386 ]; then
        echo emulated
    elif { /usr/lib/wine/wine --version; } >/dev/null 2>&1; then
        echo native
    else
        echo no
    fi
}

# The Windows build the scripts run under Wine, chosen here for the whole
# project: win32, the product, which runs wherever 32-bit Wine does, natively
# or emulated. TV_WIN_BUILD=win64 runs the x86_64 build of the same sources
# under 64-bit Wine instead. With "timing" (the benchmarks) it is win64 also
# where 32-bit Wine would run only emulated: the emulator would swamp the
# figures.
tv_wine_arch() {
    local arch=${TV_WIN_BUILD:-}
    if [ -z "$arch" ]; then
        arch=win32
        if [ "${1:-}" = timing ] && [ "$(tv_wine32)" != native ]; then arch=win64; fi
    fi
    case $arch in
        win32 | win64) echo "$arch" ;;
        *) echo "TV_WIN_BUILD is \"$arch\": win32 or win64" >&2; return 1 ;;
    esac
}

# tv_build PRESET [TARGET...]: configures the preset PRESET (win32, win64,
# native, native-san, fuzz) in $TV_BUILD/PRESET and builds TARGET (all when
# none), quietly. The native build's end-to-end tests run the cross build
# tv_wine_arch names: the preset names win32; where that is win64, the one
# setting the preset cannot know is given here.
tv_build() {
    local preset=$1 args=()
    shift
    if [ "$preset" = native ] && [ "$(tv_wine_arch)" = win64 ]; then
        args+=(-DTV_WIN_BUILD_DIR:PATH=../win64)
    fi
    cmake -S "$TV_ROOT" --preset "$preset" -B "$TV_BUILD/$preset" "${args[@]}" >/dev/null
    cmake --build "$TV_BUILD/$preset" -j"$(nproc)" ${1:+--target "$@"} >/dev/null
}

# tv_browser_driver: the folder that holds the browser driver pinned in
# tests/browser/package-lock.json (playwright-core, which downloads no
# browser: the tests give it the system's chromium), installed there with
# npm ci from the lock file when it is missing or the lock file changed;
# quiet when nothing is to do. Prints the folder.
tv_browser_driver() {
    local dir=$TV_BUILD/browser src=$TV_ROOT/tests/browser
    if ! cmp -s "$src/package-lock.json" "$dir/package-lock.json" ||
        [ ! -d "$dir/node_modules/playwright-core" ]; then
        mkdir -p "$dir"
        cp "$src/package.json" "$src/package-lock.json" "$dir/"
        (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null) ||
            { echo "tv_browser_driver: npm ci failed in $dir" >&2; return 1; }
    fi
    echo "$dir"
}

# The words that start an asynchronous command (CMD &) with SIGINT and
# SIGQUIT as a command in the foreground would have them: in a script, bash
# starts an asynchronous one ignoring both, which would leave it deaf to a
# Ctrl+C or a kill -INT. Nothing when both stay ignored (as they were when
# this shell started). The child's own view (/proc/self) tells: bash itself
# ignores SIGQUIT.
tv_own_signals() {
    local ign sigs=()
    ign=0x$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status)
    if ((!(ign & 1 << 1))); then sigs+=(INT); fi
    if ((!(ign & 1 << 2))); then sigs+=(QUIT); fi
    if [ ${#sigs[@]} -gt 0 ]; then (IFS=,; echo "env --default-signal=${sigs[*]}"); fi
}
