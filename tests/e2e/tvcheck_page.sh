#!/bin/bash
# tvcheck_page.sh: for the case tvcheck-page's check.sh, after the program
# saved three lists (C:\work, C:\work\pc-0002, C:\work\pc-0003). An inbox of
# them, lists forged from them, names that look alike, an empty file and a
# file that is no list; the last audit's folder beside it. Both builds of
# tvcheck write the page and the sheet with --since: the same bytes but the
# time, with the same text report and status. Then the same inbox with
# names no Windows name can be, and lists named with a "/" in the path
# given, in a real browser: tests/browser/check_page.mjs, its screenshots in
# $OUT/page. Needs the rig's environment (TV_E2E_STATE inside the native
# build, TV_APP inside the cross build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native_build=$(cd "$TV_E2E_STATE/../../.." && pwd)
win_build=$(cd "$(dirname "$TV_APP")/../.." && pwd)
. "$here/../../scripts/harness.sh"
native=$native_build/tools/tvcheck/tvcheck
windows=$win_build/tools/tvcheck/tvcheck.exe
fail() { echo "tvcheck_page: $*" >&2; exit 1; }

work=$OUT/page
rm -rf "$work"
mkdir -p "$work/inbox" "$work/before"
cd "$work"
i=1
for saved in "$C/work/tvfiles.txt" "$C/work/pc-0002/tvfiles.txt" "$C/work/pc-0003/tvfiles.txt"; do
    cp "$saved" "inbox/pc-000$i.txt"
    i=$((i + 1))
done
sed '2d' inbox/pc-0001.txt >inbox/pc-0004.txt                                # an item deleted
sed '1a c:\\windows\\notepad.exe\r' inbox/pc-0002.txt >inbox/pc-0005.txt    # one added
cp inbox/pc-0001.txt "inbox/a$(printf '\u200b')b.txt"
cp inbox/pc-0002.txt "inbox/$(printf '\u202e')txt.exe.txt"
cp inbox/pc-0003.txt "inbox/пк-0006.txt"
cp inbox/pc-0003.txt "inbox/=cmd.txt"
cp inbox/pc-0003.txt "inbox/-x, 'q' & co.txt"
: >inbox/empty.txt
echo "a note, no list" >inbox/notes.txt
cp inbox/pc-0004.txt before/pc-0001.txt
cp inbox/pc-0003.txt before/pc-0003.txt
cp inbox/pc-0003.txt before/pc-0099.txt

# Both builds, on the same names, from the same folder.
set +e
"$native" --html native.html --csv native.csv --since before inbox >native.out 2>native.err
echo $? >native.rc
tv_wine "$windows" --html windows.html --csv windows.csv --since before inbox >windows.out 2>windows.err
echo $? >windows.rc
"$native" inbox >plain.out 2>plain.err
echo $? >plain.rc
set -e
[ "$(cat native.rc)" = 2 ] || fail "native: exit status $(cat native.rc), not 2: $(cat native.err)"
[ "$(cat windows.rc)" = 2 ] || fail "windows: exit status $(cat windows.rc), not 2: $(cat windows.err)"
cmp -s native.out plain.out && cmp -s native.err plain.err && cmp -s native.rc plain.rc ||
    fail "with --html, the report or the status is not as without it"
for b in native windows; do
    sed -E 's|<time>[^<]*</time>|<time>_</time>|' "$b.html" >"$b.timeless.html"
    grep -c '<time>_</time>' "$b.timeless.html" >/dev/null || fail "$b: the page says no time"
done
cmp native.timeless.html windows.timeless.html ||
    { diff native.timeless.html windows.timeless.html | head -20 >&2; fail "the builds write different pages"; }
cmp native.csv windows.csv ||
    { diff native.csv windows.csv | head -20 >&2; fail "the builds write different sheets"; }
grep -q $'^=cmd.txt\|^\'=cmd.txt,NOT' native.csv && fail "a name runs as a formula in the sheet"
grep -q $'^\'=cmd.txt,consistent,c:\\\\fx\\\\downloads\\\\keygen.exe,keygen,' native.csv ||
    fail "the sheet has no guarded row for =cmd.txt: $(grep cmd native.csv | head -3)"

# The hostile names, natively (no Windows name holds them), and two given
# by a path through a folder of a hostile name.
cp -r inbox hostile
cp inbox/pc-0001.txt 'hostile/"><img src=x onerror=alert(1)>.txt'
cp inbox/pc-0002.txt 'hostile/javascript:alert(1).txt'
cp inbox/pc-0003.txt "hostile/$(printf '\xff\xfe')bytes.txt"
mkdir -p 'x/<script>alert(1)<' 'x/<'
cp inbox/pc-0001.txt 'x/<script>alert(1)</script>.txt'
cp inbox/pc-0001.txt 'x/</title>'
printf 'Tarvolen 2.5 - Additional Security Risks - These are not necessarily bad\r\nc:\\x\\<img src=x onerror=alert(1)>keygen.exe\r\nhosts 127.0.0.1 adobe.com <script>alert(1)</script>\r\nscanner sequence 3.NV.11.AAPLAH\r\n ----- EOF ----- \r\n' \
    >hostile/forged-items.txt
set +e
"$native" --html hostile.html --csv hostile.csv -- hostile 'x/<script>alert(1)</script>.txt' 'x/</title>' \
    >/dev/null 2>&1
set -e
[ -s hostile.html ] || fail "no page of the hostile inbox"

# What the browser must find: the rows worst first, then by name, as the
# text report's verdicts and names have them.
python3 - "$native" >expected.json <<'PY'
import json, subprocess, sys
native = sys.argv[1]
given = ["hostile", "x/<script>alert(1)</script>.txt", "x/</title>"]
run = subprocess.run([native, "--json", "--"] + given, stdout=subprocess.PIPE)
def shown(raw):
    # The page's form of a name: as tvcheck's text report shows it.
    out, i = "", 0
    while i < len(raw):
        c = None
        for n in (1, 2, 3, 4):
            try:
                c = raw[i:i + n].decode("utf-8")
                break
            except UnicodeDecodeError:
                pass
        if c is None:
            out += "\\x%02X" % raw[i]; i += 1; continue
        o = ord(c)
        out += "\\\\" if c == "\\" else ("\\u%04X" % o if o in (0x200B, 0x202E) or o < 32 else c)
        i += len(c.encode("utf-8"))
    return out
rows = []
for line in run.stdout.decode().splitlines():
    o = json.loads(line)
    raw = o["file"].encode("latin-1")
    v = o["verdict"]
    if v == "not_checked":
        s = 1 if o["reason"].startswith("not a saved list") else 2
    else:
        s = 3 if v == "consistent" else 0
    rows.append((s, shown(raw)))
rows.sort()
counts = [sum(1 for s, _ in rows if s == k) for k in range(4)]
names = [n for _, n in rows]
search = [n for s, n in rows if s != 1 and s != 2 and not any(w in n for w in ("forged", "notes", "empty"))]
print(json.dumps({"counts": counts, "rows": names, "finds": 4,
                  "search": {"query": "kmspico", "rows": search}}))
PY

"$here/../browser/run.sh" "$work/hostile.html" "$work" "$work/expected.json"
echo "tvcheck_page: both builds write the same page and sheet; the page holds in the browser"
