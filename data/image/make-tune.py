#!/usr/bin/env python3
"""Writes default-tune.mid: the built-in background music, a calm tune of our own to type along to.

Standard MIDI file, format 1, 11 tracks (a conductor track and ten instrument tracks), 120 ticks
per quarter note, one tempo of 833,333 microseconds per quarter note (72 beats a minute), 76 bars
of 4/4: about 4 minutes 13 seconds. The application plays it repeating; it starts and ends on the
same chord so the repeat joins without a seam. Form: intro (4 bars), A A' (flute), B B' (clarinet
with soft drums), A A' (flute and vibraphone over a counter-line), bridge (harp, 8 bars), A A'
(flute with choir). Deterministic: the same bytes on every run. Writes next to this script."""
import os
import struct

TICKS = 120            # per quarter note
EIGHTH = TICKS // 2
BAR = 4 * TICKS
TEMPO_US = 833333      # per quarter note

# Chords by name: the notes of the chord in the octave above middle C.
CHORDS = {"C": (60, 64, 67), "G": (55, 59, 62), "Am": (57, 60, 64), "Em": (52, 55, 59),
          "F": (53, 57, 60), "Dm": (50, 53, 57)}

# Phrases of eight bars: chords, and the melody as (note, eighths) with 0 for a rest.
A_CHORDS = ["C", "G", "Am", "Em", "F", "C", "F", "G"]
A_MELODY = [(76, 3), (74, 1), (72, 2), (76, 2), (79, 4), (74, 4),
            (72, 2), (76, 2), (81, 3), (79, 1), (79, 6), (76, 2),
            (81, 2), (84, 2), (81, 2), (79, 2), (76, 4), (72, 2), (74, 2),
            (72, 2), (69, 2), (72, 2), (74, 2), (74, 6), (0, 2)]
A2_CHORDS = ["C", "G", "Am", "Em", "F", "C", "G", "C"]
A2_MELODY = A_MELODY[:16] + [(69, 2), (72, 2), (74, 3), (76, 1), (72, 8)]
B_CHORDS = ["Am", "F", "C", "G", "Am", "F", "G", "G"]
B_MELODY = [(81, 2), (84, 2), (86, 3), (84, 1), (81, 4), (79, 2), (76, 2),
            (79, 3), (76, 1), (74, 2), (72, 2), (74, 6), (79, 2),
            (76, 2), (81, 2), (79, 2), (76, 2), (72, 4), (69, 4),
            (74, 2), (79, 2), (81, 2), (79, 2), (74, 8)]
B2_CHORDS = ["Am", "F", "C", "G", "Dm", "F", "G", "C"]
B2_MELODY = B_MELODY[:19] + [(74, 2), (76, 2), (79, 2), (76, 2), (72, 8)]
INTRO_CHORDS = ["C", "Am", "F", "G"]
BRIDGE_CHORDS = ["F", "G", "Em", "Am", "Dm", "F", "G", "G"]

# The sections in order: (name, chords).
SECTIONS = [("intro", INTRO_CHORDS), ("A1", A_CHORDS + A2_CHORDS), ("B", B_CHORDS + B2_CHORDS),
            ("A2", A_CHORDS + A2_CHORDS), ("bridge", BRIDGE_CHORDS),
            ("A3", A_CHORDS + A2_CHORDS)]


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def chunk(events):
    """events: (absolute tick, bytes); an MTrk chunk ending in end-of-track. Note-offs sort
    before note-ons at the same tick so a repeated note is cut and struck again."""
    data, now, end = b"", 0, 0
    for tick, message in sorted(events, key=lambda e: (e[0], (e[1][0] & 0xF0) != 0x80)):
        data += var_len(tick - now) + message
        now = tick
        end = max(end, tick)
    data += var_len(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


class Track:
    def __init__(self, name, channel, program, volume, pan, reverb):
        self.channel = channel
        name_bytes = name.encode("ascii")
        self.events = [(0, b"\xff\x03" + var_len(len(name_bytes)) + name_bytes),
                       (0, bytes([0xB0 | channel, 7, volume])),
                       (0, bytes([0xB0 | channel, 10, pan])),
                       (0, bytes([0xB0 | channel, 91, reverb]))]
        if channel != 9:
            self.events.append((0, bytes([0xC0 | channel, program])))

    def note(self, tick, note, length, velocity):
        self.events.append((tick, bytes([0x90 | self.channel, note, velocity])))
        self.events.append((tick + max(1, length - 6), bytes([0x80 | self.channel, note, 0])))

    def melody(self, start, notes, transpose=0, velocity=84):
        tick = start
        for i, (note, eighths) in enumerate(notes):
            if note:
                accent = 6 if (tick - start) % BAR == 0 else 0
                self.note(tick, note + transpose, eighths * EIGHTH, velocity + accent - (i % 3) * 3)
            tick += eighths * EIGHTH


def section_starts():
    starts, tick = {}, 0
    for name, chords in SECTIONS:
        starts[name] = tick
        tick += len(chords) * BAR
    return starts, tick


def main():
    starts, total = section_starts()
    bars = [(start + i * BAR, chord) for name, chords in SECTIONS
            for i, chord in enumerate(chords) for start in [starts[name]]]

    flute = Track("Flute", 0, 73, 96, 58, 50)
    clarinet = Track("Clarinet", 1, 71, 88, 70, 50)
    piano = Track("Piano", 2, 0, 80, 52, 40)
    bass = Track("Bass", 3, 32, 92, 64, 20)
    strings = Track("Strings", 4, 48, 70, 40, 60)
    vibes = Track("Vibraphone", 5, 11, 70, 84, 50)
    harp = Track("Harp", 6, 46, 84, 30, 60)
    counter = Track("Cello", 7, 42, 72, 44, 50)
    choir = Track("Choir", 8, 52, 62, 64, 70)
    drums = Track("Drums", 9, 0, 64, 64, 30)

    # Melodies.
    for name, player in (("A1", flute), ("A2", flute), ("A3", flute)):
        player.melody(starts[name], A_MELODY)
        player.melody(starts[name] + 8 * BAR, A2_MELODY)
    clarinet.melody(starts["B"], B_MELODY, -12, 80)
    clarinet.melody(starts["B"] + 8 * BAR, B2_MELODY, -12, 80)
    vibes.melody(starts["A2"], A_MELODY, 0, 52)
    vibes.melody(starts["A2"] + 8 * BAR, A2_MELODY, 0, 52)
    flute.melody(starts["bridge"] + 4 * BAR, B_MELODY[:12], 0, 70)

    for tick, chord in bars:
        root, third, fifth = CHORDS[chord]
        section = max((s for s in starts.items() if s[1] <= tick), key=lambda s: s[1])[0]
        last = tick + BAR >= total
        # Piano: a gentle broken chord in eighths, the whole tune long.
        pattern = [root, fifth, root + 12, third + 12, fifth + 12, third + 12, root + 12, fifth]
        for i, n in enumerate(pattern if not last else pattern[:1]):
            piano.note(tick + i * EIGHTH, n, EIGHTH if not last else BAR, 50 - (i % 2) * 8)
        # Bass: root on one, fifth on three (the last bar holds the root).
        bass.note(tick, root - 24, 2 * TICKS if not last else BAR, 76)
        if not last:
            bass.note(tick + 2 * TICKS, fifth - 24, 2 * TICKS, 66)
        # Strings: a held chord under everything but the intro's first bar.
        if tick > 0:
            for n in (root, third, fifth):
                strings.note(tick, n, BAR, 42)
        if section in ("A2",):
            counter.note(tick, third - 12, 2 * TICKS, 56)
            counter.note(tick + 2 * TICKS, root - 12, 2 * TICKS, 50)
        if section == "bridge":
            for i in range(16):
                n = (root, third, fifth)[i % 3] + 12 * (1 + (i // 3) % 2)
                harp.note(tick + i * TICKS // 4, n, TICKS, 58 - (i % 4) * 4)
        if section == "A3":
            for n in (root + 12, third + 12, fifth + 12):
                choir.note(tick, n, BAR, 46)
        # Drums in the middle sections: soft bass drum, side stick and closed hi-hat.
        if section in ("B", "A2", "A3") and not last:
            for beat in range(4):
                at = tick + beat * TICKS
                drums.note(at, 36 if beat % 2 == 0 else 37, TICKS // 2, 46 if beat % 2 == 0 else 34)
                drums.note(at, 42, TICKS // 4, 30)
                drums.note(at + EIGHTH, 42, TICKS // 4, 22)

    conductor = [(0, b"\xff\x03\x0b" + b"defaultTune"),
                 (0, b"\xff\x51\x03" + TEMPO_US.to_bytes(3, "big")),
                 (0, b"\xff\x58\x04\x04\x02\x18\x08"),
                 (total, b"\xff\x01\x03end")]
    tracks = [flute, clarinet, piano, bass, strings, vibes, harp, counter, choir, drums]
    body = b"MThd" + struct.pack(">IHHH", 6, 1, 1 + len(tracks), TICKS)
    body += chunk(conductor) + b"".join(chunk(t.events) for t in tracks)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "default-tune.mid")
    with open(out, "wb") as f:
        f.write(body)
    print(f"{out}: {len(body)} bytes, {total // BAR} bars, {total * TEMPO_US / TICKS / 1e6:.1f} s")


main()
