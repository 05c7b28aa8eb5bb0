#!/usr/bin/env bash
# Installs what the build, the program and the tests need on Debian 12, when
# it is missing. Quiet when nothing is. Run as root.
set -euo pipefail

packages=(g++-mingw-w64-i686-posix mingw-w64-i686-dev wine wine32:i386 wine64 xvfb cmake g++
          libgtest-dev
          # The layout check of the C++ files (scripts/check_format.sh).
          clang-format
          # Wine's own fonts (a Recommends of its library, so left out by
          # --no-install-recommends): Marlett draws the title bar's buttons,
          # MS Sans Serif (sserife.fon) is the program's font, Tahoma Wine's
          # default caption and message font. Debian's Wine does not look
          # where the package puts them: each prefix gets a copy
          # (tv_prefix_fonts in scripts/harness.sh).
          fonts-wine
          # The C library's locale sources: the tests run Wine in other
          # locales (tests/e2e/locales), made with localedef.
          locales
          # The Unicode Character Database: tvcheck's table of the
          # characters it prints escaped is checked against it
          # (tools/tvcheck/invisible.py).
          unicode-data
          # The auditor's page (tvcheck --html) is tested in a real browser,
          # headless, driven by the pinned playwright-core of
          # tests/browser/package.json (node runs it; npm, which comes with
          # the machine's node, installs it).
          chromium nodejs
          # The 64-bit build: the benchmarks time it where the kernel runs
          # no 32-bit code, and TV_WIN_BUILD=win64 runs the tests on it.
          # (Where 32-bit Wine runs emulated, scripts/with-wine32.sh fetches
          # its emulator into build/, installing nothing.)
          g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
