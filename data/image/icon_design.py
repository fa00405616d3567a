"""The design of the program icon, shared by the built-in icon (make-icon.py, 16 colours) and the
desktop icons (../desktop/make-icons.py, full colour): a key cap with rounded corners and a
shuttle along its rising diagonal, trailing a thread. Coordinates run from 0 to 1, y downwards."""

import struct
import zlib

SHUTTLE_HALF = 0.32  # half the shuttle's length along the diagonal


def inside_cap(u, v, inset):
    lo, hi, r = 0.06 + inset, 0.94 - inset, 0.16
    if not (lo <= u <= hi and lo <= v <= hi):
        return False
    cx = min(max(u, lo + r), hi - r)
    cy = min(max(v, lo + r), hi - r)
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def along(u, v):
    """Distance along the rising diagonal, 0 at the centre."""
    return ((u - 0.5) - (v - 0.5)) / 2 ** 0.5


def across(u, v):
    """Distance from the rising diagonal."""
    return abs((u - 0.5) + (v - 0.5)) / 2 ** 0.5


def part(u, v, rim, thread):
    """Which part covers (u, v): None outside the cap, "rim-dark" (the lower half of the rim, rim
    wide) or "rim-light", "shuttle", "thread" (thread wide) or "cap"."""
    if not inside_cap(u, v, 0.0):
        return None
    if not inside_cap(u, v, rim):
        return "rim-dark" if v > 0.5 else "rim-light"
    t, d = along(u, v), across(u, v)
    if abs(t) < SHUTTLE_HALF and d < 0.11 * (1 - (t / SHUTTLE_HALF) ** 2):
        return "shuttle"
    if abs(t) < SHUTTLE_HALF + 0.08 and d < thread and t < 0:
        return "thread"  # leaving the shuttle towards the top left
    return "cap"


def png(size, raw):
    """A square RGBA PNG from its raw rows (each a filter byte, then 4 bytes a pixel)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
