#!/usr/bin/env python3
"""Writes the vinylizer's surface sounds: hum, rumble, crackle and scratches. Run it after changing a
recipe, and commit what it writes to resources/assets/Vinylizer/.

Each sound is a loop of two raw files, <name>L.s8x and <name>R.s8x: signed 8-bit samples at 44.1 kHz
without a header. The vinylizer plays a sample s as (s / 128) cubed, so a value is stored as the cube
root of the level that should be heard, which keeps quiet detail that eight bits would lose.
Every loop joins its end to its start without a step, and the same seed gives the same bytes.
"""

import math
import pathlib
import random

RATE = 44100
REVOLUTION = RATE * 60 * 3 // 100  # samples per turn of a record at 33 1/3 rpm: 1.8 s
OUTPUT = pathlib.Path(__file__).resolve().parents[2] / "resources/assets/Vinylizer"


def one_pole(signal, hertz, passes=1):
    """A low-pass, run round the loop until it has settled, so that it stays seamless."""
    k = 1.0 - math.exp(-2.0 * math.pi * hertz / RATE)
    for _ in range(passes):
        state = 0.0
        for _ in range(3):
            out = []
            for x in signal:
                state += k * (x - state)
                out.append(state)
        signal = out
    return signal


def high_pass(signal, hertz):
    return [x - low for x, low in zip(signal, one_pole(signal, hertz))]


def normalised(signal, level):
    top = max(abs(x) for x in signal) or 1.0
    return [x * level / top for x in signal]


def hum(hertz, level):
    """Mains hum: the fundamental with the buzz of its low harmonics. A whole number of cycles."""
    harmonics = [(1, 0.6, 0.0), (2, 0.3, 0.4), (3, 0.2, 1.1), (5, 0.08, 0.3), (7, 0.05, 2.0)]
    wave = [sum(a * math.sin(2 * math.pi * h * hertz * n / RATE + phase)
                for h, a, phase in harmonics) for n in range(RATE)]
    wave = normalised(wave, level)
    return wave, wave


def rumble(seed, hertz, level):
    """The turntable's motor and bearing: noise below a few tens of hertz, nearly mono."""
    rng = random.Random(seed)
    common = one_pole([rng.uniform(-1, 1) for _ in range(REVOLUTION)], hertz, passes=2)
    side = one_pole([rng.uniform(-1, 1) for _ in range(REVOLUTION)], hertz, passes=2)
    top = max(abs(x) for x in common)
    left = [(c + 0.2 * s) * level / top for c, s in zip(common, side)]
    right = [(c - 0.2 * s) * level / top for c, s in zip(common, side)]
    return left, right


def add_event(channels, at, shape, gains):
    for channel, gain in zip(channels, gains):
        for i, value in enumerate(shape):
            channel[(at + i) % len(channel)] += gain * value


def crackle(seed, per_second, decay_ms, brightness, level, seconds=2):
    """Dust in the groove: short clicks at random, many soft ones and a few loud ones."""
    rng = random.Random(seed)
    length = RATE * seconds
    channels = [[0.0] * length, [0.0] * length]
    tau = decay_ms * 0.001 * RATE
    for _ in range(int(per_second * seconds)):
        size = rng.random() ** 3
        shape = [rng.uniform(-1, 1) * math.exp(-i / tau) for i in range(int(6 * tau) + 2)]
        angle = rng.uniform(math.pi / 8, 3 * math.pi / 8)
        gains = [size * math.cos(angle), size * math.sin(angle)]
        add_event(channels, rng.randrange(length), shape, gains)
    channels = [one_pole(c, brightness) if brightness else c for c in channels]
    top = max(abs(x) for c in channels for x in c)
    return [[x * level / top for x in c] for c in channels]


def burst(length, attack, decay, rng):
    return [rng.uniform(-1, 1) * min(1.0, i / attack) * math.exp(-i / decay) for i in range(length)]


def scratch(seed, kind, level):
    """A mark on the record, heard once in every turn."""
    rng = random.Random(seed)
    ms = RATE // 1000
    if kind == "scuff":  # a short graze of broadband noise
        shape = high_pass(one_pole(burst(60 * ms, 2 * ms, 12 * ms, rng), 6000), 800)
    elif kind == "skip":  # the stylus knocked: a low thump with a click on top
        thump = [math.sin(2 * math.pi * 70 * i / RATE) * math.exp(-i / (18 * ms))
                 for i in range(90 * ms)]
        click = burst(3 * ms, 1, 0.3 * ms, rng)
        shape = [t + 0.7 * (click[i] if i < len(click) else 0.0) for i, t in enumerate(thump)]
    elif kind == "pop":  # one sharp pop that rings briefly
        shape = [(1.0 if i == 0 else 0.0)
                 + math.sin(2 * math.pi * 1500 * i / RATE) * math.exp(-i / (1.2 * ms))
                 for i in range(8 * ms)]
    else:  # swipe: a long scrape whose pitch falls
        noise = burst(160 * ms, 40 * ms, 60 * ms, rng)
        shape, state = [], 0.0
        for i, x in enumerate(noise):
            hertz = 6000 * (1000 / 6000) ** (i / len(noise))
            state += (1.0 - math.exp(-2 * math.pi * hertz / RATE)) * (x - state)
            shape.append(state)
        shape = high_pass(shape, 500)
    channels = [[0.0] * REVOLUTION, [0.0] * REVOLUTION]
    add_event(channels, RATE // 4, shape, [1.0, 0.85])
    top = max(abs(x) for c in channels for x in c)
    return [[x * level / top for x in c] for c in channels]


SOUNDS = {
    "Hum50Hz": lambda: hum(50, 0.3),
    "Hum60Hz": lambda: hum(60, 0.3),
    "LowRumble1": lambda: rumble(11, 12, 0.25),  # soft
    "LowRumble2": lambda: rumble(12, 25, 0.5),  # heavy
    "CracklesNoise4": lambda: crackle(21, 15, 0.6, 3000, 0.7),  # warm
    "CracklesNoise2": lambda: crackle(22, 60, 0.2, 8000, 0.5),  # dusty
    "CracklesNoise3": lambda: crackle(23, 5, 0.15, None, 1.0),  # snap
    "CracklesNoise1": lambda: crackle(24, 300, 0.05, None, 0.3),  # static
    "ScratchesNoise1": lambda: scratch(31, "scuff", 0.8),
    "ScratchesNoise2": lambda: scratch(32, "skip", 1.0),
    "ScratchesNoise3": lambda: scratch(33, "pop", 1.0),
    "ScratchesNoise4": lambda: scratch(34, "swipe", 0.6),
}


def encode(signal):
    """The cube root, so that playback's cube gives the level back."""
    def byte(x):
        root = math.copysign(abs(x) ** (1 / 3), x)
        return max(-127, min(127, round(128 * root))) & 0xFF
    return bytes(byte(x) for x in signal)


def main():
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        for side, channel in zip("LR", make()):
            (OUTPUT / f"{name}{side}.s8x").write_bytes(encode(channel))


if __name__ == "__main__":
    main()
