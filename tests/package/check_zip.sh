#!/usr/bin/env bash
# check_zip.sh PACK_ZIP SCRATCH
# The release's zip packer (scripts/release/pack_zip.py) gives the same bytes
# for the same files and date, whatever the files' own times, modes and
# order, the umask, the time zone and the folder; its members are dated the
# given time (UTC), in byte order of their names.
set -euo pipefail
pack=$(realpath "$1") scratch=$2
# Debian's Python, as the release uses.
python3=/usr/bin/python3
fail() { echo "check_zip: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
epoch=1700000001  # 2023-11-14 22:13:21 UTC; a zip holds even seconds

# One set of files, written twice: in another order, at other times, with
# other modes, in folders of other depth.
lay() {  # DIR MTIME MODE NAME...
    local dir=$1 mtime=$2 mode=$3 n
    shift 3
    mkdir -p "$dir"
    for n in "$@"; do
        case $n in
            README.txt) printf 'note\r\nsecond line\r\n' >"$dir/$n" ;;
            SHA256SUMS) printf '0123  README.txt\r\n' >"$dir/$n" ;;
            Tarvolen.exe) head -c 70000 /dev/zero | tr '\0' 'T' >"$dir/$n" ;;
            tvcheck.exe) seq 1 20000 >"$dir/$n" ;;
        esac
        touch -d "$mtime" "$dir/$n"
        chmod "$mode" "$dir/$n"
    done
}
lay "$scratch/a" '2001-02-03 04:05:06' 644 README.txt SHA256SUMS Tarvolen.exe tvcheck.exe
lay "$scratch/b/deeper/folder" '2030-01-01 00:00:01' 600 tvcheck.exe Tarvolen.exe SHA256SUMS README.txt

a=$scratch/a.zip b=$scratch/b.zip
(umask 022 && TZ=UTC $python3 "$pack" "$a" $epoch "$scratch"/a/*)
(cd "$scratch/b/deeper/folder" && umask 077 && TZ=XYZ-14 \
    $python3 "$pack" "$b" $epoch tvcheck.exe SHA256SUMS Tarvolen.exe README.txt)
cmp "$a" "$b" || fail "the same files packed twice give different zips"

# What the zip holds.
$python3 - "$a" "$scratch/a" <<'EOF' || fail "the zip does not hold what it should (above)"
import os, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
infos = z.infolist()
names = [i.filename for i in infos]
want = ["README.txt", "SHA256SUMS", "Tarvolen.exe", "tvcheck.exe"]
ok = True
def bad(what):
    global ok
    ok = False
    print("check_zip:", what, file=sys.stderr)
if names != want:
    bad("members %s, not %s in byte order" % (names, want))
for i in infos:
    if i.date_time != (2023, 11, 14, 22, 13, 20):
        bad("%s dated %s, not the given time in UTC" % (i.filename, i.date_time))
    if i.extra:
        bad("%s has extra fields" % i.filename)
    if i.compress_type != zipfile.ZIP_DEFLATED:
        bad("%s is not deflated" % i.filename)
    with open(os.path.join(sys.argv[2], i.filename), "rb") as f:
        if z.read(i) != f.read():
            bad("%s does not unpack to its bytes" % i.filename)
sys.exit(0 if ok else 1)
EOF
rm -rf "$scratch"
echo "check_zip: the same zip from both layouts"
