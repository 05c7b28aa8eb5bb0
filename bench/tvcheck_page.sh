#!/usr/bin/env bash
# The auditor's page, timed (not part of the tests):
#
#   bench/tvcheck_page.sh
#
# Builds the native tvcheck, writes two inboxes into a scratch folder: 5,000
# lists of 30 finds each (paths and hosts lines drawn from a pool of 300
# finds, as a fleet's lists share them) and 100,000 lists of 3 finds. For
# each, prints beside the plain check of the same inbox (tvcheck FOLDER)
# the time (median of five rounds) and peak memory of tvcheck --html PAGE
# FOLDER and of tvcheck --html PAGE --csv SHEET FOLDER, their ratios, the
# page's size, and how Debian's chromium, headless, loads the page
# (bench/page_load.mjs, with the driver of tests/browser): the time, the
# nodes of its document, the renderer's peak memory. The page and the
# sheet are written, flushed to the disk and put in place as always, in a
# scratch folder under TMPDIR. Prints figures only; asserts nothing.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bash "$TV_ROOT/scripts/setup.sh" time python3
echo "bench: building tvcheck (native)"
tv_build native tvcheck
tvcheck=$TV_BUILD/native/tools/tvcheck/tvcheck
driver=$(tv_browser_driver)
cp "$TV_ROOT/bench/page_load.mjs" "$driver/"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
short=$(sed -n 's/^#define TV_VERSION_SHORT "\(.*\)"$/\1/p' "$TV_BUILD/native/generated/base/Version.h")
echo "bench: writing the inboxes in $scratch"
python3 - "$scratch" "$short" <<'PY'
import os, random, sys
root, version = sys.argv[1], sys.argv[2]
header = "Tarvolen %s - Additional Security Risks - These are not necessarily bad" % version
random.seed(1)
words = ["keygen.exe", "crack\\setup.exe", "kmspico\\kmspico.exe", "windivert64.sys", "keys.ini",
         "patch\\crack.dll", "kms\\activator.exe", "removewat.exe"]
pool = ["c:\\users\\user%03d\\downloads\\tools %d\\%s" % (i, i % 7, words[i % len(words)])
        for i in range(270)]
pool += ["hosts 127.0.0.1 activate%d.adobe.com" % i for i in range(30)]
def write(folder, lists, finds, sequence):
    os.makedirs(folder)
    for n in range(lists):
        items = sorted(random.sample(pool[:270], finds - 2)) + sorted(random.sample(pool[270:], 2)) \
            if finds > 3 else [pool[n % 270], pool[(n * 7) % 270], "hosts 127.0.0.1 adobeereg.com"]
        with open(os.path.join(folder, "pc-%06d.txt" % n), "wb") as f:
            f.write(("\r\n".join([header] + items + [sequence, " ----- EOF ----- "]) + "\r\n").encode())
write(os.path.join(root, "5000x30"), 5000, 30, "scanner sequence 3.EQ.11.ABPLC4")
write(os.path.join(root, "100000x3"), 100000, 3, "scanner sequence 3.NV.11.AAPLAH")
PY

# measure ARG...: "seconds peak-KB" of the median round of five, the time
# to the millisecond.
measure() {
    local start end
    for _ in 1 2 3 4 5; do
        start=$EPOCHREALTIME
        /usr/bin/time -o "$scratch/time" -f '%M' "$tvcheck" "$@" >/dev/null 2>&1 || true
        end=$EPOCHREALTIME
        echo "$(awk -v a="$start" -v b="$end" 'BEGIN{printf "%.3f", b - a}') $(tail -n 1 "$scratch/time")"
    done | sort -n | sed -n 3p
}
# row INBOX RUN SECONDS KB BASE-SECONDS [PAGE]: a line of the table; with
# PAGE, its size and how the browser loads it.
row() {
    local ratio=- size=- load="- - -"
    [ "$2" = "plain check" ] || ratio=$(awk -v a="$3" -v b="$5" 'BEGIN{printf "x%.2f", (b > 0 ? a / b : 0)}')
    if [ -n "${6:-}" ]; then
        size=$(awk -v b="$(stat -c %s "$6")" 'BEGIN{printf "%.2f", b/1e6}')
        load=$(node "$driver/page_load.mjs" "$6")
    fi
    read -r ms nodes peak <<<"$load"
    printf '%-10s %-17s %8s %8.1f %7s %8s %8s %9s %8s\n' "$1" "$2" "$3" \
        "$(awk -v k="$4" 'BEGIN{print k/1024}')" "$ratio" "$size" "$ms" "$nodes" "$peak"
}
echo
echo "seconds and MB peak: tvcheck's; x time: beside the plain check; the page's load in the browser:"
echo "ms to its load event and script, the nodes of its document, the renderer's peak MB"
printf '%-10s %-17s %8s %8s %7s %8s %8s %9s %8s\n' inbox run seconds "MB peak" "x time" "page MB" \
    "load ms" nodes "load MB"
for inbox in 5000x30 100000x3; do
    read -r s0 kb0 < <(measure -- "$scratch/$inbox")
    row "$inbox" "plain check" "$s0" "$kb0" "$s0"
    read -r s1 kb1 < <(measure --html "$scratch/page.html" -- "$scratch/$inbox")
    row "$inbox" "--html" "$s1" "$kb1" "$s0"
    read -r s2 kb2 < <(measure --html "$scratch/page.html" --csv "$scratch/sheet.csv" -- "$scratch/$inbox")
    row "$inbox" "--html and --csv" "$s2" "$kb2" "$s0" "$scratch/page.html"
done
