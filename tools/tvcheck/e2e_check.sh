#!/bin/sh
# Checks one saved list with both builds of tvcheck and fails unless both
# call it consistent and print the same facts.
#
# usage: e2e_check.sh SAVED_FILE NATIVE_TVCHECK WINDOWS_TVCHECK_EXE WINE_LOADER [LOADER_ARG...]
#   e.g. e2e_check.sh out/tvfiles.txt build/native/tools/tvcheck/tvcheck \
#          build/win64/tools/tvcheck/tvcheck.exe env WINEPREFIX=/tmp/p /usr/lib/wine/wine64
#
# Both run in the file's folder on its bare name, so their output should be
# byte for byte the same; the "file" value is still left out of the
# comparison, in case the loader changes how the name reaches the program.
# The folder must be reachable from Wine (a new prefix maps / as Z:).
# Exit status: 0 when both agree on a consistent list, 1 otherwise.
set -u

if [ "$#" -lt 4 ]; then
    echo "usage: $0 SAVED_FILE NATIVE_TVCHECK WINDOWS_TVCHECK_EXE WINE_LOADER [LOADER_ARG...]" >&2
    exit 1
fi
saved=$1 native=$2 windows=$3
shift 3

absolute() {
    case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s/%s\n' "$(pwd)" "$1" ;;
    esac
}
for f in "$saved" "$native" "$windows"; do
    if [ ! -f "$f" ]; then
        echo "e2e_check: $f: no such file" >&2
        exit 1
    fi
done
native=$(absolute "$native")
windows=$(absolute "$windows")
folder=$(dirname -- "$saved")
name=$(basename -- "$saved")

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
: "${WINEDEBUG:=-all}"
export WINEDEBUG

# run LABEL COMMAND...: output of --json and of the readable form into $work.
run() {
    label=$1
    shift
    (cd "$folder" && "$@" --json -- "$name") >"$work/$label.json" 2>"$work/$label.err"
    echo $? >"$work/$label.json.rc"
    (cd "$folder" && "$@" -- "$name") >"$work/$label.txt" 2>>"$work/$label.err"
    echo $? >"$work/$label.txt.rc"
}
run native "$native"
run windows "$@" "$windows"

failed=0
fail() {
    echo "e2e_check: $*" >&2
    failed=1
}
for label in native windows; do
    for form in json txt; do
        rc=$(cat "$work/$label.$form.rc")
        [ "$rc" = 0 ] || fail "$label build (${form}): exit status $rc, not 0"
    done
    grep -q '^{"file":.*,"verdict":"consistent",' "$work/$label.json" ||
        fail "$label build does not say consistent"
    if [ -s "$work/$label.err" ]; then
        sed "s/^/e2e_check: $label: /" "$work/$label.err" >&2
    fi
    # Everything but the file name.
    sed -E 's/^\{"file":"([^"\\]|\\.)*",/{"file":_,/' "$work/$label.json" >"$work/$label.facts"
    tail -n +2 "$work/$label.txt" >"$work/$label.block"
done
cmp -s "$work/native.facts" "$work/windows.facts" || {
    fail "the builds print different facts (--json):"
    diff "$work/native.facts" "$work/windows.facts" >&2
}
cmp -s "$work/native.block" "$work/windows.block" || {
    fail "the builds print different facts:"
    diff "$work/native.block" "$work/windows.block" >&2
}

cat "$work/native.txt"
[ "$failed" = 0 ] && echo "e2e_check: both builds agree: consistent"
exit "$failed"
