#!/usr/bin/env python3
"""Draws the report logo, QuorvaneCore/Resources/QuorvaneIcon.png: a blue
rounded square with a white ring and tail (a "Q"), 128 x 128, RGBA.
Standard library only; run it again to regenerate the committed file."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128


def coverage(px, py, inside, samples=4):
    hits = 0
    for sy in range(samples):
        for sx in range(samples):
            if inside(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def in_rounded_square(x, y, radius=28):
    cx = min(max(x, radius), SIZE - radius)
    cy = min(max(y, radius), SIZE - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def in_glyph(x, y):
    d = math.hypot(x - 64, y - 60)
    ring = 26 <= d <= 38
    # tail: a thick segment from the ring's lower right outwards
    tx, ty = x - 80, y - 78
    along = (tx + ty) / math.sqrt(2)
    across = (tx - ty) / math.sqrt(2)
    tail = -4 <= along <= 26 and abs(across) <= 6
    return ring or tail


def pixel(x, y):
    bg = coverage(x, y, in_rounded_square)
    if bg == 0:
        return (0, 0, 0, 0)
    t = (x + y) / (2 * SIZE)
    top, bottom = (10, 132, 255), (88, 86, 214)
    r, g, b = (round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
    fg = coverage(x, y, in_glyph)
    r, g, b = (round(c + (255 - c) * fg) for c in (r, g, b))
    return (r, g, b, round(255 * bg))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    out = Path(__file__).resolve().parent.parent / "QuorvaneCore" / "Resources" / "QuorvaneIcon.png"
    out.write_bytes(png(SIZE, SIZE, rows))
    print(out, file=sys.stderr)


if __name__ == "__main__":
    main()
