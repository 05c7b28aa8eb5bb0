#!/bin/bash
# run_case.sh CASE_DIR: runs one end-to-end case in the rig that setup.sh
# made. Needs TV_E2E_STATE (the rig's state folder), TV_DRIVER (tvdrive.exe)
# and TV_APP (Tarvolen.exe) in the environment.
#
# A case folder holds:
#   steps       the driver's script (see README.md); required
#   fixture.sh  optional; run first, in the case folder, with $C set to the
#               prefix's drive C: (lay files under $C/fx; $OUT is scratch;
#               tv_refuse_new_files DIR: a folder no file can be made in)
#   extra       optional; paths under C: (one a line, e.g.
#               windows/system32/drivers/x.sys) that the fixture makes outside
#               C:\fx, removed before the next case
#   check.sh    optional; run last, in the case folder, with $C and $OUT set
#               and the harness's functions at hand (tv_wine, tv_winpath,
#               tv_reg_query)
#   memory-limit optional; MB of data the driver and the program may take
#               when they are 64-bit builds (a 32-bit one has its own
#               address space, 4 GB at most)
#   table       optional; rows of steps that stand for "row COLUMN" in
#               steps, each row a run of the case (its name in TV_CASE_ROW),
#               see README.md
#   each-locale optional; the case runs once per line of ../../locales,
#               with its name in TV_CASE_VARIANT and Wine in its locale
#               (TV_WINE_LOCALE), for the steps and check.sh alike
#   disk-room   optional; bytes any file the driver and the program write may
#               grow to, as on a disk with that much room left
#   midnight-in optional; seconds: the driver and the program run in a time
#               zone whose midnight comes that much (to a minute more) later
#   dll-overrides optional; Wine DLL overrides for the driver and the program
#               (e.g. uxtheme=n,b), added to the rig's own
#   anything the steps or scripts read (expected lists, files)
# Before every case the shared state is reset: C:\fx and C:\work (the
# program's working folder) emptied, the prefix's own hosts file and
# Explorer back,
# HKCU\Software\tvs removed, leftovers of the previous case's "extra" gone.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case_dir=$(cd "$1" && pwd)
name=$(basename "$case_dir")${TV_CASE_VARIANT:+.$TV_CASE_VARIANT}${TV_CASE_ROW:+.$TV_CASE_ROW}
row_args=()
if [ -n "${TV_CASE_ROW:-}" ]; then row_args=(--row "$TV_CASE_ROW"); fi
: "${TV_E2E_STATE:?}" "${TV_DRIVER:?}" "${TV_APP:?}"
. "$here/../../scripts/harness.sh" || exit 1
# For fixture.sh and check.sh.
export -f tv_wine tv_pinned tv_winpath tv_reg_query tv_refuse_new_files

fail() { tv_accept_new_files; echo "e2e $name: $*" >&2; exit 1; }
xvfb=$(cat "$TV_E2E_STATE/xvfb.pid" 2>/dev/null)
[ -d "$WINEPREFIX" ] && [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null ||
    fail "the rig is not set up or its Xvfb is gone (run setup.sh $TV_E2E_STATE)"
[ -f "$case_dir/steps" ] || fail "no steps file in $case_dir"
for f in "$TV_DRIVER" "$TV_APP"; do [ -f "$f" ] || fail "$f is not built"; done

OUT=$TV_E2E_STATE/out/$name
C=$TV_C
CASE=$case_dir
export C OUT CASE
rm -rf "$OUT"
mkdir -p "$OUT"

# A copy of the program left running by an aborted case (the driver ends
# those it started; this is for a driver that was killed).
for pid in $(pgrep -f 'Tarvolen\.exe' || true); do
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
        kill -9 "$pid" 2>/dev/null
    fi
done

# Shared state back to the prefix as booted.
tv_accept_new_files
extra_list=$TV_E2E_STATE/extra-paths
if [ -f "$case_dir/extra" ]; then cat "$case_dir/extra" >>"$extra_list"; fi
if [ -f "$extra_list" ]; then
    while IFS= read -r p; do
        p=${p%$'\r'}
        case $p in ''|'#'*|*..*) continue ;; esac
        rm -rf -- "${C:?}/$p"
    done <"$extra_list"
fi
if [ -f "$case_dir/extra" ]; then cp "$case_dir/extra" "$extra_list"; else rm -f "$extra_list"; fi
rm -rf -- "${C:?}/fx" "${C:?}/work"
mkdir -p "$C/fx" "$C/work"
hosts=$C/windows/system32/drivers/etc/hosts
rm -rf -- "$hosts"
if [ -f "$TV_E2E_STATE/hosts.orig" ]; then cp -p "$TV_E2E_STATE/hosts.orig" "$hosts"; fi
if [ -f "$TV_E2E_STATE/explorer.orig" ] && ! cmp -s "$TV_E2E_STATE/explorer.orig" "$C/windows/explorer.exe"; then
    cp -p "$TV_E2E_STATE/explorer.orig" "$C/windows/explorer.exe"
fi

if [ -f "$case_dir/fixture.sh" ]; then
    (cd "$case_dir" && bash ./fixture.sh) || fail "fixture.sh failed"
fi

# Relative output paths of the steps (dump-list) land in $OUT. When a step
# fails the driver waits while the screen is taken (where xwd is installed).
marker=$OUT/failure.pending
# A case that must run short of memory names the limit in MB in its
# "memory-limit" file, for a 64-bit build: the driver, and the program it
# starts, run with that limit on their data (what the allocator takes). A
# 32-bit build runs short within its own address space, natively and under
# an emulator alike; a limit on the process would there take in the
# emulator's own memory, not the program's.
limit=
if [ -f "$case_dir/memory-limit" ] && [ "$TV_WINEARCH" = win64 ]; then
    limit=$(($(tr -dc 0-9 <"$case_dir/memory-limit") * 1024 * 1024))
fi
# Likewise a full disk: "disk-room" holds the bytes a file may grow to.
room=
if [ -f "$case_dir/disk-room" ]; then room=$(tr -dc 0-9 <"$case_dir/disk-room"); fi
# A run in another locale: Wine takes its ANSI code page from it, and maps
# file names cleanly only when the C library has the locale.
tv_use_locale "${TV_WINE_LOCALE:-}" || fail "no locale $TV_WINE_LOCALE"
# "midnight-in": a time zone whose midnight comes that many seconds (up to a
# minute more) from now, a fixed offset from UTC in whole minutes (POSIX
# writes UTC+05:30 as "-05:30"). Wine takes its zone from the TZ a process
# starts with, and passes that on to the processes it starts.
zone=
if [ -f "$case_dir/midnight-in" ]; then
    now=$(date +%s)
    offset=$(( ((86400 - $(tr -dc 0-9 <"$case_dir/midnight-in") - now % 86400) % 86400 + 86400) % 86400 ))
    offset=$(( offset - offset % 60 ))
    if [ $offset -ge 43200 ]; then offset=$(( offset - 86400 )); fi
    minutes=$(( offset < 0 ? -offset / 60 : offset / 60 ))
    zone=$(printf 'TVT%s%02d:%02d' "$([ $offset -lt 0 ] && echo + || echo -)" $((minutes / 60)) $((minutes % 60)))
fi
# "dll-overrides": how Wine is to choose between a DLL found on disk and its
# own, for this case only.
overrides=$WINEDLLOVERRIDES
if [ -f "$case_dir/dll-overrides" ]; then overrides="$overrides;$(tr -d '\r\n' <"$case_dir/dll-overrides")"; fi
(cd "$OUT" && if [ -n "$zone" ]; then export TZ=$zone; fi && TV_DATA_LIMIT=$limit TV_FILE_LIMIT=$room WINEDLLOVERRIDES=$overrides tv_wine "$TV_DRIVER" --exe "$(tv_winpath "$TV_APP")" --cwd 'C:\work' --fresh \
    --pause-on-failure "$(tv_winpath "$marker")" "${row_args[@]}" "$(tv_winpath "$case_dir/steps")") &
driver=$!
while kill -0 "$driver" 2>/dev/null; do
    if [ -f "$marker" ]; then
        if command -v xwd >/dev/null && xwd -root -silent -display "$DISPLAY" >"$OUT/failure.xwd" 2>/dev/null; then
            if command -v convert >/dev/null && convert "xwd:$OUT/failure.xwd" "$OUT/failure.png" 2>/dev/null; then
                rm -f "$OUT/failure.xwd"
            fi
        fi
        rm -f "$marker"
    fi
    sleep 0.1
done
wait "$driver"
rc=$?
shot=$(ls "$OUT"/failure.png "$OUT"/failure.xwd 2>/dev/null | head -1)
[ $rc -eq 0 ] || fail "the steps failed (driver exit code $rc); scratch files in $OUT${shot:+, the screen at the failure in $shot}"

if [ -f "$case_dir/check.sh" ]; then
    (cd "$case_dir" && bash ./check.sh) || fail "check.sh failed"
fi
tv_accept_new_files
echo "e2e $name: passed"
