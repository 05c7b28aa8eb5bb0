#!/usr/bin/env bash
# Makes the release of the commit checked out, from a fresh Debian 12 machine
# on (installs what is missing first):
#   build/release/Tarvolen-VERSION-win32.zip         Tarvolen.exe and tvcheck.exe
#       (i686), README.txt for Windows users, SHA256SUMS of those three
#   build/release/Tarvolen-VERSION-win32.zip.sha256  the zip's own hash
# It refuses a tree with changes that are not committed: a release is a
# commit. The same commit gives the same bytes, in any folder, at any time,
# by any user (with the same Debian packages for the compiler, its static
# libraries, binutils and Python's zlib; the script prints their versions).
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$TV_ROOT/scripts/setup.sh" git python3
cd "$TV_ROOT"
fail() { echo "release: $*" >&2; exit 1; }

git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    fail "$TV_ROOT is not a git work tree: a release is made from a commit"
if [ -n "$(git status --porcelain)" ]; then
    git status --short >&2
    fail "the tree has changes that are not committed (above); commit or stash them first"
fi
commit=$(git rev-parse HEAD)
epoch=$(git log -1 --format=%ct "$commit")
version=$(sed -n 's/^project(Tarvolen VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
name=Tarvolen-$version-win32

# Nothing from the caller's environment reaches the compiler or the linker.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS RCFLAGS CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH \
      LIBRARY_PATH GCC_EXEC_PREFIX COMPILER_PATH
export LC_ALL=C
# Debian's Python (setup.sh installs it), not whichever is first on the PATH.
python3=/usr/bin/python3

out=$TV_BUILD/release
rm -rf "$out"
mkdir -p "$out/src" "$out/stage"
# The commit's own files, not the work tree: nothing ignored can get in.
git archive --format=tar "$commit" | tar -C "$out/src" -xf -
echo "release: building $name from commit $commit"
# The preset win32 of the commit's own CMakePresets.json.
cmake -S "$out/src" --preset win32 -B "$out/win32" >/dev/null
cmake --build "$out/win32" -j"$(nproc)" --target Tarvolen tvcheck >/dev/null
exe=$out/win32/src/app/Tarvolen.exe
checker=$out/win32/tools/tvcheck/tvcheck.exe
bash "$out/src/tests/package/check_exe.sh" "$exe" gui "$version" >/dev/null
bash "$out/src/tests/package/check_exe.sh" "$checker" console "$version" >/dev/null

stage=$out/stage
cp "$exe" "$checker" "$stage/"
# Text for Windows: CR LF line ends.
sed "s/@VERSION@/$version/g; s/\$/\r/" "$out/src/scripts/release/README.txt" >"$stage/README.txt"
(cd "$stage" && sha256sum README.txt Tarvolen.exe tvcheck.exe | sed 's/$/\r/' >SHA256SUMS)
"$python3" "$out/src/scripts/release/pack_zip.py" "$out/$name.zip" "$epoch" \
    "$stage/README.txt" "$stage/SHA256SUMS" "$stage/Tarvolen.exe" "$stage/tvcheck.exe"
(cd "$out" && sha256sum "$name.zip" >"$name.zip.sha256")

# A zip holds times to the even second.
echo "release: $out/$name.zip (members dated $(date -u -d "@$((epoch / 2 * 2))" '+%Y-%m-%d %H:%M:%S') UTC, the commit's time)"
echo "release: SHA-256:"
sed 's/\r$//; s/^/    /' "$stage/SHA256SUMS"
sed 's/^/    /' "$out/$name.zip.sha256"
echo "release: made with $(dpkg-query -W -f='${Package} ${Version}; ' \
    g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686 2>/dev/null)zlib $("$python3" -c 'import zlib; print(zlib.ZLIB_RUNTIME_VERSION)')"
