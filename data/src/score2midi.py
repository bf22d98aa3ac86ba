#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Write a Standard MIDI File (format 1) from a small text score.

Usage: score2midi.py SCORE OUT.mid

Score syntax, one statement a line; "#" starts a comment:

    tempo 144                 beats (quarter notes) per minute
    time 4/4                  time signature, used to check bar lengths
    track NAME key=value ...  starts a track; keys: channel (0-15, 9 is
                              General MIDI percussion), program (0-127),
                              volume, pan, reverb (0-127), velocity (1-127),
                              gate (share of each note's length that sounds,
                              0-1), copy=OTHER (plays the notes of an earlier
                              track OTHER) with transpose=N (semitones)
    | E5/8 G5/8 C6/4 ... |     notes of the current track

A note is a pitch and a length: "C#5/8" is the C sharp above middle C
(C4 = MIDI 60) lasting an eighth, "Bb3/4." a dotted quarter.  Pitches may be
MIDI numbers ("36/8", for drums) and may be joined into chords with "+"
("C4+E4+G4/2").  "r/4" is a quarter rest.  "v=80" sets the velocity of the
following notes.  "|" marks a bar line: every bar between two bar lines must
hold exactly one bar of the time signature, which catches slips in the score.
A line of notes that begins with "*N" is played N times.
Only the Python standard library is used, and the output depends on nothing
but the score, so rebuilding gives the same bytes.
"""

import struct
import sys
from fractions import Fraction

TICKS_PER_QUARTER = 480
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TRACK_DEFAULTS = {"channel": 0, "program": 0, "volume": 100, "pan": 64,
                  "reverb": 40, "velocity": 90, "gate": 0.9}


class ScoreError(Exception):
    pass


def parse_pitch(text):
    if text.isdigit():
        number = int(text)
    else:
        letter, rest = text[0].upper(), text[1:]
        if letter not in NOTE_STEPS:
            raise ScoreError(f"unknown pitch {text!r}")
        shift = 0
        while rest[:1] in ("#", "b"):
            shift += 1 if rest[0] == "#" else -1
            rest = rest[1:]
        if not rest.lstrip("-").isdigit():
            raise ScoreError(f"pitch {text!r} needs an octave number")
        number = 12 * (int(rest) + 1) + NOTE_STEPS[letter] + shift
    if not 0 <= number <= 127:
        raise ScoreError(f"pitch {text!r} lies outside MIDI 0-127")
    return number


def parse_length(text):
    """Length in whole notes: "8" is an eighth, "4." a dotted quarter."""
    dotted = text.endswith(".")
    digits = text[:-1] if dotted else text
    if not digits.isdigit() or int(digits) == 0:
        raise ScoreError(f"bad note length {text!r}")
    length = Fraction(1, int(digits))
    return length * Fraction(3, 2) if dotted else length


class Track:
    def __init__(self, name, settings, earlier_tracks):
        self.name = name
        self.settings = dict(TRACK_DEFAULTS)
        self.notes = []  # (start, length, pitch, velocity), in whole notes
        self.position = Fraction(0)  # in whole notes
        source_name = settings.pop("copy", None)
        transpose = int(settings.pop("transpose", 0))
        if source_name is not None:
            source = next((track for track in earlier_tracks if track.name == source_name), None)
            if source is None:
                raise ScoreError(f"no earlier track {source_name!r} to copy")
            self.notes = [(start, length, pitch + transpose, velocity)
                          for start, length, pitch, velocity in source.notes]
            self.position = source.position
            if any(not 0 <= pitch <= 127 for _, _, pitch, _ in self.notes):
                raise ScoreError(f"transpose={transpose} moves notes outside MIDI 0-127")
        for key, value in settings.items():
            if key not in TRACK_DEFAULTS:
                raise ScoreError(f"unknown track setting {key!r}")
            self.settings[key] = float(value) if key == "gate" else int(value)
        if not 0 <= self.settings["channel"] <= 15:
            raise ScoreError("channel must lie in 0-15")
        for key in ("program", "volume", "pan", "reverb", "velocity"):
            if not 0 <= self.settings[key] <= 127:
                raise ScoreError(f"{key} must lie in 0-127")
        self.velocity = self.settings["velocity"]
        self.bar_start = None

    def add_token(self, token, bar_length):
        if token == "|":
            # A bar line straight after another (at the start of a score line
            # that repeats the previous line's closing bar line) adds nothing.
            if self.bar_start not in (None, self.position) and self.position - self.bar_start != bar_length:
                raise ScoreError(f"bar holds {self.position - self.bar_start} of a whole note, "
                                 f"expected {bar_length}")
            self.bar_start = self.position
        elif token.startswith("v="):
            self.velocity = int(token[2:])
            if not 1 <= self.velocity <= 127:
                raise ScoreError(f"velocity {token!r} lies outside 1-127")
        else:
            pitches, slash, length = token.partition("/")
            if not slash:
                raise ScoreError(f"note {token!r} has no length")
            duration = parse_length(length)
            if pitches.lower() != "r":
                for pitch in pitches.split("+"):
                    self.notes.append((self.position, duration, parse_pitch(pitch), self.velocity))
            self.position += duration


def read_score(path):
    tempo, time_signature, tracks = 120, (4, 4), []
    with open(path, encoding="utf-8") as score:
        for line_number, line in enumerate(score, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            try:
                if words[0] == "tempo":
                    tempo = int(words[1])
                elif words[0] == "time":
                    top, bottom = words[1].split("/")
                    time_signature = (int(top), int(bottom))
                elif words[0] == "track":
                    settings = dict(word.split("=", 1) for word in words[2:])
                    tracks.append(Track(words[1], settings, tracks))
                else:
                    if not tracks:
                        raise ScoreError("notes before the first track")
                    if words[0].startswith("*"):
                        words = words[1:] * int(words[0][1:])
                    bar_length = Fraction(time_signature[0], time_signature[1])
                    for token in words:
                        tracks[-1].add_token(token, bar_length)
            except (ScoreError, ValueError, IndexError) as error:
                raise SystemExit(f"{path}:{line_number}: {error}")
    return tempo, time_signature, tracks


def variable_length(value):
    encoded = [value & 0x7F]
    value >>= 7
    while value:
        encoded.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(encoded))


def ticks(whole_notes):
    return round(whole_notes * 4 * TICKS_PER_QUARTER)


def chunk(events, end_tick):
    """events: (tick, order, bytes); order puts note-offs before note-ons."""
    data, now = bytearray(), 0
    for tick, _, message in sorted(events):
        data += variable_length(tick - now) + message
        now = tick
    data += variable_length(max(0, end_tick - now)) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def meta_text(kind, text):
    encoded = text.encode("utf-8")
    return b"\xff" + bytes([kind]) + variable_length(len(encoded)) + encoded


def build_midi(tempo, time_signature, tracks):
    end_tick = ticks(max(track.position for track in tracks))
    microseconds_per_quarter = round(60_000_000 / tempo)
    denominator_power = time_signature[1].bit_length() - 1
    conductor = [
        (0, 0, b"\xff\x51\x03" + microseconds_per_quarter.to_bytes(3, "big")),
        (0, 1, bytes([0xFF, 0x58, 0x04, time_signature[0], denominator_power, 24, 8])),
    ]
    chunks = [chunk(conductor, end_tick)]
    for track in tracks:
        channel = track.settings["channel"]
        events = [(0, 0, meta_text(0x03, track.name))]
        if channel != 9:
            events.append((0, 1, bytes([0xC0 | channel, track.settings["program"]])))
        for controller, key in ((7, "volume"), (10, "pan"), (91, "reverb")):
            events.append((0, 2, bytes([0xB0 | channel, controller, track.settings[key]])))
        for start, length, pitch, velocity in track.notes:
            on = ticks(start)
            off = on + max(1, round(ticks(length) * track.settings["gate"]))
            events.append((on, 4, bytes([0x90 | channel, pitch, velocity])))
            events.append((off, 3, bytes([0x80 | channel, pitch, 0])))
        chunks.append(chunk(events, end_tick))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_QUARTER)
    seconds = end_tick / TICKS_PER_QUARTER * 60 / tempo
    return header + b"".join(chunks), seconds


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__.split("\n\n")[1])
    tempo, time_signature, tracks = read_score(sys.argv[1])
    if not tracks:
        raise SystemExit(f"{sys.argv[1]}: the score has no tracks")
    midi, seconds = build_midi(tempo, time_signature, tracks)
    with open(sys.argv[2], "wb") as out:
        out.write(midi)
    print(f"{sys.argv[2]}: {len(tracks)} tracks, {seconds:.2f} s")


if __name__ == "__main__":
    main()
