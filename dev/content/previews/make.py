#!/usr/bin/env python3
"""Writes the MIDI clips that previews are played with, and the preview configuration. Run it
after changing a clip, and commit what it writes to resources/clips/.

Every clip is a standard MIDI file of format 0 at 480 ticks per quarter note, velocity 100, on the
first channel. Previews play them at 120 beats per minute for 5 seconds, so a bar lasts 2 s.
"""

import json
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parents[3]
OUT = ROOT / "resources" / "clips"

TICKS_PER_QUARTER = 480
BAR = 4 * TICKS_PER_QUARTER
QUARTER = TICKS_PER_QUARTER
EIGHTH = TICKS_PER_QUARTER // 2
SIXTEENTH = TICKS_PER_QUARTER // 4
VELOCITY = 100
MICROSECONDS_PER_QUARTER = 500000  # 120 beats per minute

# Drum notes of the General MIDI map, which the content's kits follow.
KICK, SNARE, CLOSED_HAT, OPEN_HAT = 36, 38, 42, 46


def notes_in_turn(pitches, length):
    """(start, length, pitch) for pitches played one after the other."""
    return [(i * length, length, pitch) for i, pitch in enumerate(pitches)]


def held(pitches, length):
    return [(0, length, pitch) for pitch in pitches]


def beat():
    """One bar: kick on one and three, snare on two and four, closed hats in eighths."""
    hits = [(start, EIGHTH, CLOSED_HAT) for start in range(0, BAR, EIGHTH)]
    hits += [(start, EIGHTH, KICK) for start in (0, 2 * QUARTER)]
    hits += [(start, EIGHTH, SNARE) for start in (QUARTER, 3 * QUARTER)]
    return hits


def general_midi_beat():
    """One bar with a second kick and an open hat at the end."""
    hits = [(start, SIXTEENTH, CLOSED_HAT) for start in range(0, BAR - EIGHTH, EIGHTH)]
    hits += [(BAR - EIGHTH, EIGHTH, OPEN_HAT)]
    hits += [(start, EIGHTH, KICK) for start in (0, 2 * QUARTER, 2 * QUARTER + EIGHTH)]
    hits += [(start, EIGHTH, SNARE) for start in (QUARTER, 3 * QUARTER)]
    return hits


def hi_hat():
    """One bar of sixteenth hats with an accent pattern of open hats on the off-beats."""
    hits = []
    for start in range(0, BAR, SIXTEENTH):
        pitch = OPEN_HAT if start % QUARTER == EIGHTH else CLOSED_HAT
        hits.append((start, SIXTEENTH, pitch))
    return hits


# Note 60 is C3 here, as in the names of the clips.
CLIPS = {
    "C3 - 1 bar.mid": held([60], BAR),
    "C2 - 1 bar.mid": held([48], BAR),
    "NksCDEF1.mid": notes_in_turn([36, 38, 40, 41], QUARTER),
    "NksCEF3.mid": notes_in_turn([60, 64, 65], QUARTER),
    "NksDL_ThatHiHat.mid": hi_hat(),
    "NksDR.mid": beat(),
    "NksDR_GM.mid": general_midi_beat(),
    "NksOC.mid": held([48, 55, 60, 64], BAR),
}

# Presets whose bank and name match no pattern get the clip of their category.
CONFIG = {"midi_overrides": {}}


def variable_length(value):
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(data)


def midi_file(notes):
    events = []
    for start, length, pitch in notes:
        events.append((start, 1, bytes([0x90, pitch, VELOCITY])))
        events.append((start + length, 0, bytes([0x80, pitch, 0])))
    events.sort(key=lambda event: (event[0], event[1], event[2][1]))  # note-offs first

    track = variable_length(0) + b"\xff\x51\x03" + MICROSECONDS_PER_QUARTER.to_bytes(3, "big")
    now = 0
    for time, _, message in events:
        track += variable_length(time - now) + message
        now = time
    track += variable_length(0) + b"\xff\x2f\x00"

    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, notes in CLIPS.items():
        (OUT / name).write_bytes(midi_file(notes))
    (OUT / "PreviewConfig.json").write_text(json.dumps(CONFIG, indent=4) + "\n")


if __name__ == "__main__":
    main()
