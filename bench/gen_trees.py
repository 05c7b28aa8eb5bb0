#!/usr/bin/env python3
"""Writes the benchmark's folder trees into a Wine prefix's drive C:, from the
host side, and a list of the paths the scan tests (for the native matcher
benchmark).

    gen_trees.py DRIVE_C PATHS_OUT

DRIVE_C/bench/tree   ~100,000 files in 11,110 folders, about 0.5% of them listed
DRIVE_C/bench/flat   100,000 files in one folder, about 0.5% of them listed
DRIVE_C/bench/edge   a few hundred entries that a lister can get wrong: names
                     outside the ANSI code page, names a path cannot lead back
                     to, hidden and system folders, folder links, paths across
                     the length limit
DRIVE_C/finds/part-NNN  100 folders of 10,000 files each that the rules all
                     pick: a scan of many finds. Made hidden, so that no scan
                     enters them until a benchmark shows some (tvbench --finds)

The trees are made once; a stamp file tells a later run they are complete.
Everything is drawn from a fixed seed, so every run measures the same trees.
"""
import os
import random
import sys

STAMP = "gen-v3"
FINDS_STAMP = "finds-v1"
FINDS_PARTS, FINDS_PER_PART = 100, 10000

# Ordinary names, in the mixed case of real installations.
STEMS = ["setup", "readme", "License", "uninstall", "Update", "config", "Data", "resource",
         "msvcp140", "vcruntime140", "Qt5Core", "libEGL", "icudt58", "d3dcompiler_47",
         "Microsoft.Win32", "System.Runtime", "chrome_elf", "Helper", "install log",
         "manual", "Changelog", "credits", "strings", "locale", "settings", "default",
         "thumb", "IMG", "Document", "report", "Backup", "index", "style", "main", "app"]
EXTS = [".exe", ".dll", ".txt", ".dat", ".ini", ".xml", ".json", ".log", ".png", ".jpg",
        ".mp3", ".html", ".css", ".js", ".cab", ".msi", ".sys", ".pak", ".bin", ""]
FOLDERS = ["Program Files", "Common", "bin", "lib", "Resources", "locales", "plugins",
           "Assets", "Cache", "Data", "Docs", "Help", "images", "Temp", "x64", "x86",
           "Fonts", "Skins", "Themes", "Modules", "Drivers", "Tools", "Shared", "update"]
# Names the rules pick out, and a few near misses that they pass over.
LISTED = ["Crack.exe", "keygen.exe", "KeyGen_v2.1.exe", "kmspico_setup.exe", "patch-crack.dll",
          "AntiWPA.dll", "removewat.exe", "chew7.zip", "KMS Activator.exe", "keys.ini",
          "windivert64.sys", "Windows Loader.exe", "crack readme.txt", "crack", "HALE.EXE"]
NEAR = ["crack.mp3", "keygen.jpg", "kms.txt", "cracked tiles.png", "kmsdata.dll", "Keys.txt"]


def touch(path):
    with open(path, "wb"):
        pass


def file_name(rng, i):
    if rng.random() < 0.005:
        return rng.choice(LISTED)
    if rng.random() < 0.003:
        return rng.choice(NEAR)
    stem = rng.choice(STEMS)
    if rng.random() < 0.6:
        stem += "_%d" % i
    return stem + rng.choice(EXTS)


def make_tree(root, rng):
    # 10 + 100 + 1,000 + 10,000 folders, nine files in each.
    index = 0
    level = [root]
    os.makedirs(root, exist_ok=True)
    for depth in range(4):
        below = []
        for folder in level:
            used = set()
            for k in range(10):
                name = "%s %d" % (rng.choice(FOLDERS), k)
                path = os.path.join(folder, name)
                os.mkdir(path)
                below.append(path)
                used.add(name.lower())
                for _ in range(9):
                    index += 1
                    f = file_name(rng, index)
                    while f.lower() in used:
                        f = "%d_%s" % (index, f)
                    used.add(f.lower())
                    touch(os.path.join(path, f))
        level = below
    return index


def make_flat(root, rng):
    os.makedirs(root, exist_ok=True)
    used = set()
    for i in range(100000):
        f = file_name(rng, i)
        while f.lower() in used:
            f = "%d_%s" % (i, f)
        used.add(f.lower())
        touch(os.path.join(root, f))


def set_dos_attributes(path, attributes):
    # Where Wine keeps the DOS attributes it cannot map onto the Unix mode.
    os.setxattr(path, "user.DOSATTRIB", b"0x%x" % attributes, follow_symlinks=False)


def folder_with(path, *files):
    os.makedirs(path, exist_ok=True)
    for f in files:
        touch(os.path.join(path, f))


def make_edge(root):
    os.makedirs(root, exist_ok=True)
    # Outside the ANSI code page: kept, best-fitted, or turned into "?".
    for name in ["ünïcödé", "ā best fit", "Ω omega", "日本語", "emoji 😀", "ka", "kā",
                 "Ǩrack folder", "ćrack"]:
        folder_with(os.path.join(root, name), "crack.exe", name + " keygen.exe", "plain.txt")
    folder_with(os.path.join(root, "names"), "kmspico 日本.exe", "ā-keygen.exe", "Ω.crack",
                "😀 keys.ini", "ok.txt")
    # Folders that a path does not lead back to as spelled.
    for name in ["twin.", "twin", "space ", "dots...", "what?", "a:b", "star*", "back\\slash",
                 "con", "nul.txt", "AUX", "Case", "case", "tab\tname", " lead"]:
        folder_with(os.path.join(root, name), "crack.exe", "keygen %d.exe" % len(name))
    os.mkdir(os.path.join(root, b"bad\xff\xfename".decode("utf-8", "surrogateescape")))
    folder_with(os.path.join(root, b"bad\xff\xfename".decode("utf-8", "surrogateescape"), "in"),
                "crack.exe")
    # Hidden and system folders are not entered; hidden and system files are tested.
    folder_with(os.path.join(root, ".dotted"), "crack.exe")
    for name, attributes in [("hidden", 0x2), ("system", 0x4), ("both", 0x6)]:
        folder_with(os.path.join(root, name), "crack.exe")
        set_dos_attributes(os.path.join(root, name), attributes)
    folder_with(os.path.join(root, "files"), "hidden keys.ini", "system crack.exe", ".kmspico.exe")
    set_dos_attributes(os.path.join(root, "files", "hidden keys.ini"), 0x2)
    set_dos_attributes(os.path.join(root, "files", "system crack.exe"), 0x4)
    # Folder links: back up the tree, across it, and to nowhere.
    folder_with(os.path.join(root, "links", "target"), "crack.exe")
    folder_with(os.path.join(root, "links", "inner", "deep"), "keygen.exe")
    os.symlink("..", os.path.join(root, "links", "inner", "deep", "up"))
    os.symlink("../target", os.path.join(root, "links", "inner", "across"))
    os.symlink("../missing", os.path.join(root, "links", "inner", "nowhere"))
    # Paths that cross the length limit, at different points of a name.
    for width in (37, 40, 41, 43, 47, 53):
        path = os.path.join(root, "long %d" % width)
        for depth in range(9):
            path = os.path.join(path, ("%d-" % depth + "x" * width)[:width])
            folder_with(path, "crack %d.txt" % depth, "keygen.exe")


def make_finds(root):
    os.makedirs(root, exist_ok=True)
    for part in range(FINDS_PARTS):
        folder = os.path.join(root, "part-%03d" % part)
        os.mkdir(folder)
        for i in range(FINDS_PER_PART):
            touch(os.path.join(folder, "keygen_%07d.exe" % (part * FINDS_PER_PART + i)))
        set_dos_attributes(folder, 0x2)


def windows_paths(drive_c):
    """The lower-case paths the walk tests, roughly: every file under C:."""
    for top, dirs, files in os.walk(drive_c):
        rel = os.path.relpath(top, drive_c)
        if rel == ".":
            dirs[:] = [d for d in dirs if d != "finds"]
        base = "c:\\" if rel == "." else "c:\\" + rel.replace("/", "\\") + "\\"
        for f in files:
            p = (base + f).lower()
            yield p.encode("cp1252", "replace")


def main():
    drive_c, paths_out = sys.argv[1], sys.argv[2]
    bench = os.path.join(drive_c, "bench")
    stamp = os.path.join(bench, STAMP)
    if not os.path.exists(stamp):
        if os.path.exists(bench):
            print("gen: removing the old trees at %s" % bench, flush=True)
            os.system("rm -rf '%s'" % bench)
        rng = random.Random(20250507)
        print("gen: writing %s (tree, flat, edge)" % bench, flush=True)
        files = make_tree(os.path.join(bench, "tree"), rng)
        make_flat(os.path.join(bench, "flat"), rng)
        make_edge(os.path.join(bench, "edge"))
        touch(stamp)
        print("gen: tree of %d files done" % files, flush=True)
    finds = os.path.join(drive_c, "finds")
    if not os.path.exists(os.path.join(finds, FINDS_STAMP)):
        os.system("rm -rf '%s'" % finds)
        print("gen: writing %s (%d files the rules pick, hidden)" % (finds, FINDS_PARTS * FINDS_PER_PART),
              flush=True)
        make_finds(finds)
        touch(os.path.join(finds, FINDS_STAMP))
    with open(paths_out, "wb") as out:
        for p in windows_paths(drive_c):
            out.write(p + b"\n")


if __name__ == "__main__":
    main()
