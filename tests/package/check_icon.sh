#!/usr/bin/env bash
# check_icon.sh APP_DIR SCRATCH [EXE]
# The committed APP_DIR/Tarvolen.ico is byte for byte what APP_DIR/icon/draw.py
# draws, holds the sizes Windows picks from at every display scale, and each
# of its images is among EXE's resources (when EXE is given).
set -euo pipefail
app=$1 scratch=$2 exe=${3:-}
fail() { echo "check_icon: $*" >&2; exit 1; }
mkdir -p "$scratch"
python3 "$app/icon/draw.py" "$scratch/drawn.ico"
cmp -s "$scratch/drawn.ico" "$app/Tarvolen.ico" || fail "src/app/Tarvolen.ico is not what icon/draw.py draws: run it again"
python3 - "$app/Tarvolen.ico" "$exe" <<'PY'
import struct, sys
ico, exe = sys.argv[1], sys.argv[2]
data = open(ico, "rb").read()
_, kind, count = struct.unpack_from("<HHH", data)
images = []
for i in range(count):
    w, h, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    images.append((w or 256, bits, data[offset:offset + size]))
sizes = sorted(w for w, _, _ in images)
if kind != 1 or sizes != [16, 20, 24, 32, 40, 48, 64, 256] or any(b != 32 for _, b, _ in images):
    sys.exit(f"check_icon: the icon holds {sizes}, not 32-bit images of 16 to 256 pixels")
if not images[-1][2].startswith(b"\x89PNG") or images[0][2].startswith(b"\x89PNG"):
    sys.exit("check_icon: the 256-pixel image is not PNG, or a small one is")
if exe:
    program = open(exe, "rb").read()
    missing = [w for w, _, image in images if image not in program]
    if missing:
        sys.exit(f"check_icon: {exe} lacks the icon's images of {missing} pixels")
PY
echo "check_icon: the icon is its drawing, 8 sizes${exe:+, all in $(basename "$exe")}"
