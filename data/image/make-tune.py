#!/usr/bin/env python3
"""Writes default-tune.mid: the built-in background music, a short pentatonic tune of our own.
Standard MIDI file, format 1: a tempo track and three instrument tracks (flute melody, piano
chords, bass), 120 ticks per quarter note, one tempo of 833,333 microseconds per quarter note.
The application plays it repeating. Run from anywhere; writes next to this script."""
import os
import struct

TICKS = 120  # per quarter note
E = TICKS // 2  # an eighth

# The melody: (MIDI note, length in eighths); 0 is a rest. Two phrases, each played twice.
PHRASE_A = [(72, 2), (74, 2), (76, 3), (79, 1), (76, 2), (74, 2), (72, 4),
            (69, 2), (72, 2), (74, 3), (76, 1), (74, 4), (0, 4),
            (72, 2), (74, 2), (76, 3), (79, 1), (81, 2), (79, 2), (76, 4),
            (74, 2), (76, 2), (74, 2), (69, 2), (72, 8)]
PHRASE_B = [(76, 2), (79, 2), (81, 4), (79, 2), (76, 2), (74, 4),
            (72, 2), (74, 2), (76, 2), (79, 2), (76, 8),
            (81, 2), (79, 2), (76, 2), (74, 2), (72, 2), (69, 2), (72, 4),
            (74, 2), (76, 2), (72, 2), (69, 2), (72, 8)]
MELODY = PHRASE_A + PHRASE_B + PHRASE_A + PHRASE_B
# One chord (root note) per bar of four quarters.
ROOTS_A = [60, 57, 60, 55, 60, 57, 62, 60]
ROOTS_B = [57, 55, 60, 60, 57, 53, 55, 60]
ROOTS = ROOTS_A + ROOTS_B + ROOTS_A + ROOTS_B


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track(events):
    """events: (absolute tick, bytes); returns an MTrk chunk ending in end-of-track."""
    data, now = b"", 0
    for tick, message in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        data += var_len(tick - now) + message
        now = tick
    data += var_len(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def notes(channel, program, sequence, velocity):
    events, tick = [(0, bytes([0xC0 | channel, program]))], 0
    for note, length in sequence:
        if note:
            events.append((tick, bytes([0x90 | channel, note, velocity])))
            events.append((tick + length * E - 4, bytes([0x80 | channel, note, 0])))
        tick += length * E
    return events


def main():
    tempo = [(0, b"\xff\x51\x03" + (833333).to_bytes(3, "big")),
             (0, b"\xff\x58\x04\x04\x02\x18\x08"),
             (0, b"\xff\x03\x0b" + b"defaultTune")]
    chords = []
    for root in ROOTS:
        chords += [(root, 8)]
    chord_events = []
    for interval in (0, 4, 7):
        chord_events += notes(1, 0, [(r + interval, n) for r, n in chords], 52)
    bass = notes(2, 32, [(r - 24, 4) for r in ROOTS for _ in range(2)], 70)
    body = b"MThd" + struct.pack(">IHHH", 6, 1, 4, TICKS)
    body += track(tempo) + track(notes(0, 73, MELODY, 88)) + track(chord_events) + track(bass)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "default-tune.mid"),
              "wb") as f:
        f.write(body)


main()
