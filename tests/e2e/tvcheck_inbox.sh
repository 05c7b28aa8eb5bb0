#!/bin/bash
# tvcheck_inbox.sh: both builds of tvcheck on an inbox of lists, the Windows
# build under Wine in code page 1252. Every list in it is checked, whatever
# its name or depth: one named outside the code page (c_列表.txt), one whose
# path is past 260 characters. The entries that are no list (a pipe, a link
# out of the folder, also past 260 characters and at a drive's root, a link
# to a list beside it, one to a device) are each told on stderr, and the
# status is 2; both builds print the same
# facts, and names that would look alike each in a form of its own. A file
# no save makes is judged unread (20 GB sparse) or read up to its first NUL.
# A report that cannot be written (a full disk, a closed standard output)
# ends with status 3 and says so. Needs the rig's environment (TV_E2E_STATE inside the
# native build, TV_APP inside the cross build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native_build=$(cd "$TV_E2E_STATE/../../.." && pwd)
win_build=$(cd "$(dirname "$TV_APP")/../.." && pwd)
. "$here/../../scripts/harness.sh"
tv_use_locale en_US.UTF-8
native=$native_build/tools/tvcheck/tvcheck
windows=$win_build/tools/tvcheck/tvcheck.exe

work=$TV_E2E_STATE/out/tvcheck-inbox
rm -rf "$work"
inbox=$work/inbox
deep=$work/$(printf 'x%.0s' {1..60})
for _ in 1 2 3 4; do deep=$deep/$(printf 'y%.0s' {1..60}); done
mkdir -p "$inbox" "$deep"
list() {  # a consistent list of three items; "-" leaves its first path out
    printf 'Tarvolen 2.5 - Additional Security Risks - These are not necessarily bad\r\n'
    [ "${1:-}" = - ] || printf 'c:\\a\\keygen.exe\r\n'
    printf 'c:\\b\\crack.exe\r\nhosts 127.0.0.1 adobeereg.com\r\n'
    printf 'scanner sequence 3.NV.11.AAPLAH\r\n ----- EOF ----- \r\n'
}
list >"$inbox/a.txt"
list - >"$inbox/c_列表.txt"
list >"$deep/tvfiles.txt"
list - >"$work/outside.txt"
ln -s ../outside.txt "$inbox/link.txt"
ln -s a.txt "$inbox/sibling.txt"  # a link all the same, though to a list in the folder
ln -s /dev/null "$inbox/null.txt"  # a link, whatever it leads to
mkfifo "$inbox/pipe.txt"
ln -s "$work/outside.txt" "$deep/link.txt"
looks=$work/looks  # names that look alike: a zero-width space, a backslash
mkdir -p "$looks"
list >"$looks/ab.txt"
list - >"$looks/a$(printf '\u200b')b.txt"

fail() { echo "tvcheck_inbox: $*" >&2; exit 1; }
# run LABEL ARG...: both builds, output in $work/LABEL.{native,windows}.{out,err,rc}
run() {
    local label=$1 a args=()
    shift
    for a in "$@"; do args+=("$(tv_winpath "$a")"); done
    set +e
    "$native" --json -- "$@" >"$work/$label.native.out" 2>"$work/$label.native.err"
    echo $? >"$work/$label.native.rc"
    tv_wine "$windows" --json -- "${args[@]}" >"$work/$label.windows.out" 2>"$work/$label.windows.err"
    echo $? >"$work/$label.windows.rc"
    set -e
}
facts() {  # the JSON lines without the file's name, which each build spells its own way
    sed -E 's/^\{"file":"([^"\\]|\\.)*",/{"file":_,/' "$1"
}

run inbox "$inbox"
for b in native windows; do
    [ "$(cat "$work/inbox.$b.rc")" = 2 ] || fail "$b: exit status $(cat "$work/inbox.$b.rc"), not 2"
    facts "$work/inbox.$b.out" >"$work/inbox.$b.facts"
    want=("consistent" "not_consistent" "not_checked" "not_checked" "not_checked" "not_checked")
    mapfile -t got < <(sed -E 's/.*"verdict":"([a-z_]+)".*/\1/' "$work/inbox.$b.out")
    [ "${got[*]}" = "${want[*]}" ] || fail "$b: verdicts ${got[*]}, not ${want[*]} (a.txt, c_列表.txt, link.txt, null.txt, pipe.txt, sibling.txt)"
    grep -q 'c_列表.txt: not' "$work/inbox.$b.err" && fail "$b: c_列表.txt was not checked"
    for told in 'link.txt: not checked: a link' 'null.txt: not checked: a link' \
                'pipe.txt: not checked: a pipe' 'sibling.txt: not checked: a link'; do
        grep -q "[/\\]$told\$" "$work/inbox.$b.err" || fail "$b: not told: $told: $(cat "$work/inbox.$b.err")"
    done
    [ "$(wc -l <"$work/inbox.$b.err")" = 4 ] || fail "$b: stderr: $(cat "$work/inbox.$b.err")"
done
grep -q '"file":"Z:\\\\.*\\\\c_\\u00e5\\u0088\\u0097\\u00e8\\u00a1\\u00a8.txt","verdict":"not_consistent"' \
    "$work/inbox.windows.out" || fail "windows: c_列表.txt not named as UTF-8: $(cat "$work/inbox.windows.out")"
cmp -s "$work/inbox.native.facts" "$work/inbox.windows.facts" ||
    { diff "$work/inbox.native.facts" "$work/inbox.windows.facts" >&2; fail "the builds print different facts"; }

# The list past MAX_PATH, named and in its folder, and the link out beside it.
[ ${#deep} -gt 300 ] || fail "the deep folder is only ${#deep} characters long"
run deep "$deep/tvfiles.txt" "$deep"
for b in native windows; do
    [ "$(cat "$work/deep.$b.rc")" = 2 ] || fail "$b: the folder past MAX_PATH: exit $(cat "$work/deep.$b.rc"): $(cat "$work/deep.$b.err")"
    [ "$(grep -c '"verdict":"consistent"' "$work/deep.$b.out")" = 2 ] || fail "$b: $(cat "$work/deep.$b.out")"
    grep -q 'link.txt: not checked: a link$' "$work/deep.$b.err" || fail "$b: the link past MAX_PATH is not told: $(cat "$work/deep.$b.err")"
done

# A drive's root: the inbox as drive T: of the prefix.
drive=$WINEPREFIX/dosdevices/t:
[ ! -e "$drive" ] || fail "the prefix has a drive T: already"
trap 'rm -f "$drive"' EXIT
ln -s "$inbox" "$drive"
set +e
tv_wine "$windows" --json -- 'T:\' >"$work/root.out" 2>"$work/root.err"
rc=$?
set -e
rm -f "$drive"
[ "$rc" = 2 ] || fail "windows: the drive's root: exit $rc: $(cat "$work/root.err")"
for name in link sibling; do
    grep -q "^tvcheck: T:\\\\\\\\$name.txt: not checked: a link\$" "$work/root.err" ||
        fail "windows: $name.txt at the drive's root is not told: $(cat "$work/root.err")"
done
grep -q '"file":"T:\\\\a.txt","verdict":"consistent"' "$work/root.out" ||
    fail "windows: the list at the drive's root: $(cat "$work/root.out")"

# Names that look alike print apart, in the text report.
for b in native windows; do
    set +e
    if [ $b = native ]; then
        "$native" -- "$looks" >"$work/looks.$b.out" 2>&1
    else
        tv_wine "$windows" -- "$(tv_winpath "$looks")" >"$work/looks.$b.out" 2>&1
    fi
    set -e
    grep -q '[/\\]ab.txt$' "$work/looks.$b.out" && grep -q '[/\\]a\\u200Bb.txt$' "$work/looks.$b.out" ||
        fail "$b: the names that look alike: $(cat "$work/looks.$b.out")"
done

# A file no save makes is judged without reading it to its end: a sparse
# file of 20 GB, a list followed by 3 GB of sparse zeros.
sparse=$work/sparse
mkdir -p "$sparse"
list >"$sparse/padded.txt"
truncate -s 3G "$sparse/padded.txt"
truncate -s 20G "$sparse/huge.txt"
run sparse "$sparse"
rm -rf "$sparse"
for b in native windows; do
    [ "$(cat "$work/sparse.$b.rc")" = 2 ] || fail "$b: the sparse files: exit $(cat "$work/sparse.$b.rc")"
    grep -q 'huge.txt: not a saved list: more than 4 GiB' "$work/sparse.$b.err" ||
        fail "$b: the 20 GB file: $(cat "$work/sparse.$b.err")"
    grep -q '"verdict":"not_consistent".*"kind":"nul_byte","line":7,' "$work/sparse.$b.out" ||
        fail "$b: the list followed by zeros: $(cat "$work/sparse.$b.out")"
done

# A report that cannot be written: status 3 and the reason, in either form.
for b in native windows; do
    for form in --json --; do
        for to in full closed; do
            set +e
            if [ $b = native ]; then
                cmd=("$native" "$form" "$inbox/a.txt")
            else
                # Not through tv_wine, whose output goes through files.
                cmd=(env "LC_ALL=${TV_WINE_LOCALE:-C}" $(tv_pinned) "$TV_WINE" "$windows" "$form"
                     "$(tv_winpath "$inbox/a.txt")")
            fi
            if [ $to = full ]; then
                "${cmd[@]}" </dev/null >/dev/full 2>"$work/lost.err"
            else
                "${cmd[@]}" </dev/null >&- 2>"$work/lost.err"
            fi
            rc=$?
            set -e
            [ "$rc" = 3 ] || fail "$b $form, output $to: exit $rc, not 3"
            grep -q '^tvcheck: cannot write the report: ' "$work/lost.err" ||
                fail "$b $form, output $to: no reason on stderr: $(cat "$work/lost.err")"
        done
    done
done
echo "tvcheck_inbox: both builds check every list of the inbox, tell the pipe and the links, print look-alike names apart and fail on a lost report"
