#!/usr/bin/env python3
"""Writes the desktop icons icons/<N>.png (16, 32, 48, 64, 128 and 256 pixels, RGBA): the design of
the built-in program icon (../image/make-icon.py), a grey key cap with a navy shuttle and its red
thread, drawn in full colour and smoothed by 8 x 8 supersampling. Needs only Python's standard
library. Run from anywhere; writes next to this script. The results are committed."""
import os
import struct
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
SUB = 8  # supersamples per axis

NAVY = (0, 0, 128)
RED = (190, 20, 20)
EDGE_DARK = (40, 40, 48)
EDGE_LIGHT = (150, 150, 160)


def inside_cap(u, v, inset):
    lo, hi, r = 0.06 + inset, 0.94 - inset, 0.16
    if not (lo <= u <= hi and lo <= v <= hi):
        return False
    cx = min(max(u, lo + r), hi - r)
    cy = min(max(v, lo + r), hi - r)
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def colour(u, v, size):
    """RGBA of one sample point, or None where the icon is transparent."""
    if not inside_cap(u, v, 0.0):
        return None
    rim = max(1.0 / size, 0.03)
    if not inside_cap(u, v, rim):
        return EDGE_DARK if v > 0.5 else EDGE_LIGHT
    t = ((u - 0.5) - (v - 0.5)) / 2 ** 0.5
    d = abs((u - 0.5) + (v - 0.5)) / 2 ** 0.5
    half = 0.32
    if abs(t) < half and d < 0.11 * (1 - (t / half) ** 2):
        shine = max(0.0, 1 - d / 0.05) * 90 if (u + v) < 1 else 0
        return tuple(min(255, int(c + shine)) for c in NAVY)
    if abs(t) < half + 0.08 and d < max(0.6 / size, 0.012) and t < 0:
        return RED
    # The cap: light at the top left, darker towards the bottom right.
    g = int(238 - 60 * (u + v) / 2)
    return (g, g, g + 6 if g < 250 else g)


def picture(size):
    rows = []
    for y in range(size):
        row = bytearray([0])  # filter type: none
        for x in range(size):
            r = g = b = a = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    c = colour((x + (sx + 0.5) / SUB) / size, (y + (sy + 0.5) / SUB) / size, size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // (SUB * SUB)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, "%d.png" % size), "wb") as f:
            f.write(picture(size))


main()
