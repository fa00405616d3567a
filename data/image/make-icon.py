#!/usr/bin/env python3
"""Writes program.ico: the program icon, 32 x 32 and 16 x 16 pictures with 16 colours (4 bits per
pixel, uncompressed, with a transparency mask): the design of icon_design.py, a grey key cap with a
navy shuttle across it; and program@2x.png, the 32 x 32 picture drawn with 64 x 64 pixels in the
same colours, for screens with two device pixels per window pixel. Run from anywhere; writes next to this script. The result is committed."""
import os
import struct
import sys

sys.dont_write_bytecode = True  # nothing of the run is left beside the sources
import icon_design  # noqa: E402  (next to this script)

# The standard 16-colour palette: index -> (R, G, B).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, RED, NAVY, SILVER, GREY, WHITE = 0, 1, 4, 7, 8, 15
COLOURS = {None: None, "rim-dark": BLACK, "rim-light": GREY, "shuttle": NAVY, "thread": RED}


def pixel(x, y, size):
    """Palette index of a pixel, or None where the icon is transparent."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    kind = icon_design.part(u, v, 1.0 / size, 0.6 / size)
    if kind == "cap":
        return WHITE if u + v < 0.55 else SILVER
    return COLOURS[kind]


def picture(size):
    rows_xor, rows_and = [], []
    for y in reversed(range(size)):  # bottom-up
        nibbles = [pixel(x, y, size) for x in range(size)]
        xor = bytearray()
        for i in range(0, size, 2):
            a, b = (n or 0 for n in nibbles[i:i + 2])
            xor.append(a << 4 | b)
        rows_xor.append(bytes(xor).ljust((len(xor) + 3) // 4 * 4, b"\0"))
        mask = bytearray((size + 7) // 8)
        for x, n in enumerate(nibbles):
            if n is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        rows_and.append(bytes(mask).ljust((len(mask) + 3) // 4 * 4, b"\0"))
    xor, mask = b"".join(rows_xor), b"".join(rows_and)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0,
                         0, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + xor + mask


def picture_2x():
    """The 32-pixel design (its rims as wide as at 32) at 64 pixels, RGBA, edges smoothed by 4 x 4
    samples a pixel."""
    sub, rows = 4, []
    for y in range(64):
        row = bytearray([0])  # filter type: none
        for x in range(64):
            acc, n = [0, 0, 0], 0
            for sy in range(sub):
                for sx in range(sub):
                    index = pixel((x + (sx + 0.5) / sub) / 2 - 0.5, (y + (sy + 0.5) / sub) / 2 - 0.5,
                                  32)
                    if index is not None:
                        acc = [a + c for a, c in zip(acc, PALETTE[index])]
                        n += 1
            row += bytes(a // n for a in acc) + bytes([255 * n // (sub * sub)]) if n else bytes(4)
        rows.append(bytes(row))
    return icon_design.png(64, b"".join(rows))


def main():
    pictures = [(32, picture(32)), (16, picture(16))]
    out = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    for size, data in pictures:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in pictures)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "program.ico"), "wb") as f:
        f.write(out)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "program@2x.png"), "wb") as f:
        f.write(picture_2x())


main()
