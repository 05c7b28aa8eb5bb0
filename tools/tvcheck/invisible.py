#!/usr/bin/env python3
"""Writes tools/tvcheck/Invisible.h, the characters tvcheck prints escaped
in a name, from the Unicode Character Database (Debian's unicode-data puts
it in /usr/share/unicode):

    python3 tools/tvcheck/invisible.py /usr/share/unicode >tools/tvcheck/Invisible.h

With --check HEADER it writes nothing but says whether HEADER is that table
(the test data.tvcheck_invisible runs it so).

A character is escaped when any of these brings it in:
- its general category (extracted/DerivedGeneralCategory.txt) is Cc
  (controls: C0, DEL, C1), Cf (format: bidirectional controls, zero-width
  characters, joiners, the soft hyphen, the byte-order mark, tags), Zs (the
  spaces, but the blank U+0020 itself), Zl or Zp (the line and paragraph
  separators);
- White_Space (PropList.txt), the blank again left out: the spaces and the
  line ends;
- Default_Ignorable_Code_Point (DerivedCoreProperties.txt), which a renderer
  shows as nothing: among others the Hangul fillers, the variation
  selectors, the combining grapheme joiner, and code points kept for more
  such characters;
- its name (UnicodeData.txt) calls it a BLANK, a FILLER or a NULL: graphic
  characters whose glyph is empty, which no property marks (BRAILLE PATTERN
  BLANK, KHITAN SMALL SCRIPT FILLER, MUSICAL SYMBOL NULL NOTEHEAD, the
  blank hieroglyphs). The rule takes in a few pictures too (SYMBOL FOR NULL,
  BLANK SYMBOL, the gap fillers of some scripts); shown as \\uXXXX they read
  no worse.
Code points in a row brought in by the same properties make one range, its
comment naming them.
"""
import re
import sys

BLANK = 0x20
NAMED = re.compile(r"\b(BLANK|FILLER|NULL)\b")
CATEGORIES = ("Cc", "Cf", "Zs", "Zl", "Zp")
WIDTH = 100  # .clang-format's column limit


def entries(path):
    """(first, last, value) of each line of a UCD property file."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            points, value = (s.strip() for s in data.split(";")[:2])
            first, _, last = points.partition("..")
            yield int(first, 16), int(last or first, 16), value


def version(ucd):
    with open(f"{ucd}/DerivedCoreProperties.txt", encoding="utf-8") as f:
        match = re.search(r"DerivedCoreProperties-([0-9.]+)\.txt", f.readline())
    if not match:
        sys.exit("invisible.py: no version in DerivedCoreProperties.txt")
    return match.group(1)


def reasons(ucd):
    """Each code point brought in, with what brings it in."""
    why = {}

    def add(first, last, reason):
        for c in range(first, last + 1):
            if c != BLANK:
                why.setdefault(c, []).append(reason)

    for first, last, value in entries(f"{ucd}/extracted/DerivedGeneralCategory.txt"):
        if value in CATEGORIES:
            add(first, last, value)
    for first, last, value in entries(f"{ucd}/PropList.txt"):
        if value == "White_Space":
            add(first, last, "White_Space")
    for first, last, value in entries(f"{ucd}/DerivedCoreProperties.txt"):
        if value == "Default_Ignorable_Code_Point":
            add(first, last, "Default_Ignorable")
    names = {}
    with open(f"{ucd}/UnicodeData.txt", encoding="utf-8") as f:
        for line in f:
            code, name = line.split(";")[:2]
            if not name.startswith("<") and NAMED.search(name):
                names[int(code, 16)] = name
                add(int(code, 16), int(code, 16), "name")
    return why, names


def ranges(why):
    """Runs of code points in a row with the same reasons."""
    out = []
    for c in sorted(why):
        reason = tuple(why[c])
        if out and out[-1][1] == c - 1 and out[-1][2] == reason:
            out[-1][1] = c
        else:
            out.append([c, c, reason])
    return out


def table(ucd):
    why, names = reasons(ucd)
    lines = []
    for first, last, reason in ranges(why):
        text = " ".join(r for r in reason if r != "name")
        entry = f"    {{0x{first:06X}, 0x{last:06X}}},  // "
        if "name" in reason:
            named = names[first] + (".." + names[last] if last != first else "")
            full = (text + ", " if text else "") + "name: " + named
            text = full if len(entry) + len(full) <= WIDTH else (text + ", " if text else "") + "name"
        lines.append(entry + text)
    body = "\n".join(lines)
    return f"""// The characters tvcheck prints escaped in a name (Names.cpp): what shows
// as nothing or as a blank, or breaks or reorders a line. Made from the
// Unicode Character Database {version(ucd)} by invisible.py, which says what
// brings each in: the general categories Cc, Cf, Zs, Zl and Zp, White_Space,
// Default_Ignorable (Default_Ignorable_Code_Point), and a name that calls it
// a BLANK, a FILLER or a NULL. Do not edit: run
//   python3 tools/tvcheck/invisible.py /usr/share/unicode >tools/tvcheck/Invisible.h
#pragma once

namespace tvcheck {{

struct CodeRange {{
    char32_t first, last;
}};

// In order, none overlapping.
inline constexpr CodeRange kInvisible[] = {{
{body}
}};

}}  // namespace tvcheck
"""


def main():
    args = sys.argv[1:]
    if len(args) not in (1, 3) or (len(args) == 3 and args[1] != "--check"):
        sys.exit("usage: invisible.py UCD_FOLDER [--check HEADER]  (UCD_FOLDER: /usr/share/unicode)")
    made = table(args[0])
    if len(args) == 1:
        sys.stdout.write(made)
        return
    with open(args[2], encoding="utf-8") as f:
        if f.read() != made:
            sys.exit(f"invisible.py: {args[2]} is not the table the Unicode data in {args[0]} "
                     "gives: make it again (see its first lines)")
    print(f"invisible.py: {args[2]} is the table of the Unicode data in {args[0]}")


if __name__ == "__main__":
    main()
