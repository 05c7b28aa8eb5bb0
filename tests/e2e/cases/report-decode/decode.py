#!/usr/bin/env python3
"""Checks a list as the program saves it (or as dump-list writes it) and
decodes its sequence line with the code tables, copied here on purpose: a
change of a code in the program must fail the cases, since lists saved
earlier would no longer decode.

    decode.py FILE [--items N] [--run N|fallback] [--days N|fallback]
                   [--count-table A|B]

Checks the form of a finished report (CR LF after every line, no byte-order
mark, header line first, end line last, a 31-character sequence line before
it), that the count code gives the number of items listed, that the run code
comes from the other table than the count code, and the expected values
given. Prints the table of the count code (A or B). Exit status 1 with the
reasons when anything is off.

Not a case itself (this folder has no steps); the report-, settings- and
save- cases call it from their check.sh.
"""
import sys

TABLE_A = ["QF", "MZ", "TR", "KB", "XH", "PL", "DW", "JN", "GS", "VE", "CY",
           "RK", "WT", "HX", "NP", "BG", "ZJ", "LD", "FU", "YM", "SC"]
TABLE_B = ["LP", "CH", "WE", "NV", "GA", "SY", "BU", "RX", "ZK", "FW", "JT",
           "PD", "ME", "VB", "KQ", "YR", "DN", "XS", "HM", "UC", "TZ"]
FALLBACK = "EQ"
DAYS = "4K9R2W7H3T5"
DAY_FALLBACK = "X"
HEADER = b"Tarvolen 2.5 - Additional Security Risks - These are not necessarily bad"
END = b" ----- EOF ----- "
TAG = b"scanner sequence 3."
SEPARATOR = b".11."


def code_of(code):
    """(table, number) of a two-letter code; ("", "fallback") for the
    fallback; None for a code in no table."""
    if code == FALLBACK:
        return "", "fallback"
    if code in TABLE_A:
        return "A", TABLE_A.index(code)
    if code in TABLE_B:
        return "B", TABLE_B.index(code)
    return None


def main(argv):
    path, want = argv[0], {}
    args = argv[1:]
    while args:
        if len(args) < 2 or args[0] not in ("--items", "--run", "--days", "--count-table"):
            print("usage: decode.py FILE [--items N] [--run N|fallback] [--days N|fallback] [--count-table A|B]",
                  file=sys.stderr)
            return 2
        want[args[0][2:]] = args[1]
        args = args[2:]

    data = open(path, "rb").read()
    bad = []
    if data.startswith(b"\xef\xbb\xbf"):
        bad.append("starts with a byte-order mark")
    if not data.endswith(b"\r\n"):
        bad.append("the last line does not end with CR LF")
    lines = data.split(b"\r\n")[:-1] if data.endswith(b"\r\n") else data.split(b"\r\n")
    for i, line in enumerate(lines, 1):
        if b"\r" in line or b"\n" in line:
            bad.append("line %d holds a bare CR or LF: %r" % (i, line))
    if len(lines) < 3:
        bad.append("%d lines, a finished report has at least 3" % len(lines))
        return report(path, bad)
    if lines[0] != HEADER:
        bad.append("first line %r, expected the header line" % lines[0])
    if lines[-1] != END:
        bad.append("last line %r, expected the end line" % lines[-1])
    seq = lines[-2]
    items = len(lines) - 3
    if len(seq) != 31:
        bad.append("sequence line %r is %d characters, expected 31" % (seq, len(seq)))
        return report(path, bad)
    if seq[0:19] != TAG or seq[21:25] != SEPARATOR:
        bad.append("sequence line %r lacks its tag or separator" % seq)
    fillers = seq[25:27] + seq[29:30]
    if not all(0x41 <= c <= 0x5A for c in fillers):
        bad.append("fillers %r are not capital letters" % fillers)
    seq = seq.decode("ascii", "replace")
    count, run, day = code_of(seq[19:21]), code_of(seq[27:29]), seq[30]

    count_table = "?"
    if count is None:
        bad.append("count code %s is in no table" % seq[19:21])
    else:
        count_table = count[0] or "?"
        expected = items if 0 <= items <= 20 else "fallback"
        if count[1] != expected:
            bad.append("count code %s gives %s, the list holds %d items" % (seq[19:21], count[1], items))
    if "items" in want and items != int(want["items"]):
        bad.append("%d items listed, expected %s" % (items, want["items"]))
    if "count-table" in want and count_table != want["count-table"]:
        bad.append("count code %s is from table %s, expected table %s" % (seq[19:21], count_table,
                                                                           want["count-table"]))
    if run is None:
        bad.append("run code %s is in no table" % seq[27:29])
    else:
        if run[0] and run[0] == count_table:
            bad.append("run code %s and count code %s are from the same table %s" % (seq[27:29], seq[19:21],
                                                                                      run[0]))
        if "run" in want and str(run[1]) != want["run"]:
            bad.append("run code %s gives run %s, expected %s" % (seq[27:29], run[1], want["run"]))
    if day == DAY_FALLBACK:
        days = "fallback"
    elif day in DAYS:
        days = str(DAYS.index(day))
    else:
        days = None
        bad.append("day code %r is in no table" % day)
    if days is not None and "days" in want and days != want["days"]:
        bad.append("day code %s gives %s days, expected %s" % (day, days, want["days"]))
    if not bad:
        print(count_table)
    return report(path, bad)


def report(path, bad):
    for b in bad:
        print("%s: %s" % (path, b), file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
