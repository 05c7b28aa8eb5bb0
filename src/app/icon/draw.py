#!/usr/bin/env python3
"""Draws the program's icon and writes it as a Windows .ico file.

    python3 src/app/icon/draw.py src/app/Tarvolen.ico

A sheet of paper with lines of text under a magnifying glass: the list the
program makes by looking over the drive. The shapes are described below in
units of the icon's side (0 to 1) and drawn at each size Windows picks from
(16 to 256 pixels), each pixel sampled on a grid and averaged, so the edges
are smooth. The 256-pixel image is stored as PNG, the others as 32-bit
bitmaps with their mask. The same script gives the same bytes (Python's zlib
compresses the PNG): the .ico beside it is its output, and the build takes
that file.
"""
import math
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a box with rounded corners (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
    return outside + min(max(dx, dy), 0.0) - r


def segment(x, y, x0, y0, x1, y1, r):
    """Signed distance to a segment drawn with round ends of radius r."""
    vx, vy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - x0 - t * vx, y - y0 - t * vy) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


# Colours as (red, green, blue, alpha 0-255).
PAPER = (255, 255, 255, 255)
PAPER_EDGE = (96, 110, 128, 255)
TEXT = (150, 162, 178, 255)
FOUND = (208, 52, 44, 255)
LENS = (170, 214, 245, 150)
RIM = (28, 64, 120, 255)
HANDLE = (40, 44, 52, 255)

LENS_X, LENS_Y, LENS_R = 0.60, 0.57, 0.215


def shapes(x, y):
    """The shapes under the point (x, y), back to front: (distance, colour)."""
    yield rounded_box(x, y, 0.12, 0.05, 0.70, 0.87, 0.05), PAPER_EDGE
    yield rounded_box(x, y, 0.155, 0.085, 0.665, 0.835, 0.025), PAPER
    for i, (top, end) in enumerate(((0.20, 0.56), (0.33, 0.50), (0.46, 0.58), (0.59, 0.46),
                                    (0.72, 0.54))):
        colour = FOUND if i == 2 else TEXT
        yield rounded_box(x, y, 0.23, top, end, top + 0.06, 0.03), colour
    yield circle(x, y, LENS_X, LENS_Y, LENS_R), LENS
    ring = abs(circle(x, y, LENS_X, LENS_Y, LENS_R)) - 0.045
    yield ring, RIM
    yield segment(x, y, 0.76, 0.73, 0.90, 0.88, 0.065), HANDLE


def sample(x, y):
    """Premultiplied colour of one point: the shapes over it, composited."""
    r = g = b = a = 0.0
    for distance, (cr, cg, cb, ca) in shapes(x, y):
        if distance > 0:
            continue
        alpha = ca / 255.0
        r = cr * alpha + r * (1 - alpha)
        g = cg * alpha + g * (1 - alpha)
        b = cb * alpha + b * (1 - alpha)
        a = alpha + a * (1 - alpha)
    return r, g, b, a


def render(size):
    """Rows of (red, green, blue, alpha) pixels, top row first."""
    grid = 4 if size >= 64 else 8
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(grid):
                for sx in range(grid):
                    x = (px + (sx + 0.5) / grid) / size
                    y = (py + (sy + 0.5) / grid) / size
                    cr, cg, cb, ca = sample(x, y)
                    r, g, b, a = r + cr, g + cg, b + cb, a + ca
            n = grid * grid
            a /= n
            if a <= 0:
                row.append((0, 0, 0, 0))
                continue
            row.append(tuple(int(round(v / n / a)) for v in (r, g, b)) + (int(round(a * 255)),))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bitmap(rows):
    """A 32-bit bitmap with its mask, as an icon holds it: bottom row first."""
    size = len(rows)
    mask_stride = (size + 31) // 32 * 4
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    return header + colour + bytes(mask)


def icon(images):
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        side = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return out + data


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw.py OUTPUT.ico")
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(rows) if size == 256 else bitmap(rows)))
    with open(sys.argv[1], "wb") as f:
        f.write(icon(images))


if __name__ == "__main__":
    main()
