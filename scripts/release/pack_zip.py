#!/usr/bin/env python3
"""pack_zip.py ZIP EPOCH FILE...: writes ZIP holding each FILE under its base
name, and nothing in it depends on where, when or by whom it is made:

- members in byte order of their names, whatever order they are given in;
- every member dated EPOCH (seconds since 1970, UTC; the commit's time),
  whatever the files' own times and the time zone;
- fixed attributes (rw-r--r--, made on Unix), whatever the umask gave the
  files; no extra fields (no owner, no other times);
- deflate at level 9.

The bytes then depend only on the files' bytes, EPOCH and zlib's deflate.
"""
import os
import sys
import time
import zipfile


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    out, epoch, paths = argv[1], int(argv[2]), argv[3:]
    names = [os.path.basename(p) for p in paths]
    if len(set(names)) != len(names):
        sys.stderr.write("pack_zip: two files with the same name\n")
        return 2
    # A zip holds local times with no zone: write the commit's UTC time.
    date_time = time.gmtime(epoch)[:6]
    if date_time[0] < 1980:
        sys.stderr.write("pack_zip: a zip cannot hold a date before 1980\n")
        return 2
    tmp = out + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        for name, path in sorted(zip(names, paths), key=lambda np: np[0].encode()):
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix, so the attributes below are read as such
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                data = f.read()
            z.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
