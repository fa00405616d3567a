#!/usr/bin/env python3
"""Writes the desktop icons icons/<N>.png (16, 32, 48, 64, 128 and 256 pixels, RGBA): the design of
the built-in program icon (../image/icon_design.py), a grey key cap with a navy shuttle and its red
thread, drawn in full colour and smoothed by 8 x 8 supersampling. Needs only Python's standard
library. Run from anywhere; writes next to this script. The results are committed."""
import os
import sys

sys.dont_write_bytecode = True  # nothing of the run is left beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "image"))
import icon_design  # noqa: E402

SIZES = (16, 32, 48, 64, 128, 256)
SUB = 8  # supersamples per axis

NAVY = (0, 0, 128)
RED = (190, 20, 20)
EDGE_DARK = (40, 40, 48)
EDGE_LIGHT = (150, 150, 160)
COLOURS = {None: None, "rim-dark": EDGE_DARK, "rim-light": EDGE_LIGHT, "thread": RED}


def colour(u, v, size):
    """RGBA of one sample point, or None where the icon is transparent."""
    kind = icon_design.part(u, v, max(1.0 / size, 0.03), max(0.6 / size, 0.012))
    if kind == "shuttle":
        d = icon_design.across(u, v)
        shine = max(0.0, 1 - d / 0.05) * 90 if (u + v) < 1 else 0
        return tuple(min(255, int(c + shine)) for c in NAVY)
    if kind == "cap":
        # Light at the top left, darker towards the bottom right.
        g = int(238 - 60 * (u + v) / 2)
        return (g, g, g + 6 if g < 250 else g)
    return COLOURS[kind]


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
    return icon_design.png(size, b"".join(rows))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, "%d.png" % size), "wb") as f:
            f.write(picture(size))


main()
