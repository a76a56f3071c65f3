"""Instruments, oscillators, effects and logos. All but the logos are on a grid of 16."""

import math

import symbols
from pen import (arc, around, block, both_sides, circle, dot, frame, graph, hole, line, move, polar,
                 ring, solid, turn)
from symbols import wave


def oval(x, y, width, height):
    """As a path, by its centre and its two radii."""
    u, v = 0.552 * width, 0.552 * height
    left, right, top, bottom = x - width, x + width, y - height, y + height
    return (f"M{left} {y}C{left} {y - v} {x - u} {top} {x} {top}C{x + u} {top} {right} {y - v} "
            f"{right} {y}C{right} {y + v} {x + u} {bottom} {x} {bottom}C{x - u} {bottom} {left} "
            f"{y + v} {left} {y}")


def sparkle(x, y, size):
    return solid(f"M{x} {y - size}A-75 {x + size} {y}A-75 {x} {y + size}A-75 {x - size} {y}"
                 f"A-75 {x} {y - size}", grow=0.25)


def dots(*spots):
    return [contour for spot in spots for contour in dot(*spot)]


def cymbal(y, rise):
    return solid(f"M1.25 {y}L6.5 {y - rise}H9.5L14.75 {y}Z", grow=0.5)


stand = line("M8 6V12.25M4.5 15L8 12.25L11.5 15")
palm = (line("M4.75 9V4.5M7.25 8.5V3M9.75 8.5V3.5M12.25 9V5.25M2 9.5L5 13")
        + solid("M4 8.25H13V11.5A90 9.5 15H7.5A90 4 11.5Z"))

LAYERS = {
    "layer": symbols.layers,
    "claps": move(turn(palm, -25), 1, 0.75) + line("M1 3.6L2 4.3M3.6 0.9L4.1 2M13.6 1.6L12.9 2.7"),
    "crash": (turn(cymbal(6, 2), -20) + stand + line("M14.5 7.5L15.25 8.5M2.75 2.75L2 1.75")),
    "drums": (line(oval(8, 7.5, 6.5, 2.4) + "M1.5 7.5V12.5C1.5 15.7 14.5 15.7 14.5 12.5V7.5")
              + both_sides(line("M2 1L6 3.6"))),
    "fx": sparkle(6.25, 9.5, 5.75) + sparkle(12.75, 3.5, 2.9),
    "hihats": (cymbal(4.25, 1.5) + move(turn(cymbal(8, 1.5), 180), 0, -1.25) + line("M8 0.75V6")
               + stand),
    "kick": (ring(8, 7.5, 6.25) + dot(8, 7.5, 2) + line("M8 8V13.5")
             + both_sides(line("M3.75 12.5L2 15"))),
    "noise": line("M1 8.5L2.5 5L4.25 13L6.5 1.5L8.75 14.5L10.75 4.5L12.75 11L15 7"),
    "percussion": (line(oval(8, 3, 5, 1.9) + "M3 3C2 8 4.25 11 5.25 15H10.75C11.75 11 14 8 13 3")
                   + line("M3.3 8.25A-50 12.7 8.25")),
    "ride": cymbal(6.5, 1.75) + dot(8, 4.5, 2) + stand + line("M15 0.75L12.25 2.5"),
    "snaps": (line("M2 15V11.5C2 9.5 3.25 8 5 7.25L8.5 5.75M5.25 10L10.25 8.25")
              + line("M8 11.75H9.75M2 15H7A-90 9.75 12.25V11.75")
              + line("M9.5 1L9.75 2.75M14 2L12.5 3.75M15 7L13.25 6.75")),
    "snare": (frame(1, 6.5, 14, 7.5, 1.25) + line("M1 7.5L4.5 13L8 7.5L11.5 13L15 7.5")
              + line("M5.5 3.75L14 1.25")),
    "arp": symbols.arpeggio,
    "bass": (line("M2 6.25C2 3.5 3.9 1.75 6.5 1.75C9.25 1.75 11 3.75 11 6.5C11 10.75 7 13.5 2 15")
             + dots((3.4, 6.25, 2.1), (14, 4, 1.2), (14, 8.5, 1.2))),
    "bells": (line("M1.75 11.75C3.25 10.25 3.5 9 3.5 6.25A180 12.5 6.25C12.5 9 12.75 10.25 14.25 11.75"
                   "Z") + line("M6.5 14.4A-90 9.5 14.4")),
    "brass": (line("M1 6.5H9.5C12 6.5 13.75 5.25 15 3V11C13.75 8.75 12 7.5 9.5 7.5")
              + line("M4.75 6.5A-180 4.75 12H7.75A-180 7.75 6.5M4.5 3.5V6.5M7.5 3.5V6.5")),
    "chords": (line("M11 1V13") + [c for y in (5, 9.25, 13.5)
                                    for c in solid(oval(8, y, 3.4, 1.85))]),
    "flute": turn(block(5.9, -2, 4.2, 20, 1.4)
                  + hole(dots((8, 1, 1.1), (8, 7, 1), (8, 10.25, 1), (8, 13.5, 1))), 45),
    "guitar": turn(solid("M8 6.5C10.4 6.5 11.4 7.6 11.4 9C11.4 10 11 10.3 11 11C11 12 12.75 12.5 12.75"
                         " 14.25C12.75 16.5 10.5 17.5 8 17.5C5.5 17.5 3.25 16.5 3.25 14.25C3.25 12.5 "
                         "5 12 5 11C5 10.3 4.6 10 4.6 9C4.6 7.6 5.6 6.5 8 6.5")
                   + hole(dot(8, 11.5, 1.5)) + line("M8 0V7") + block(6.6, -2.5, 2.8, 3.75, 0.7), 45),
    "lead": solid("M9.5 1L3 9.25H7.5L6.5 15L13 6.75H8.5Z", grow=0.5),
    "organ": line("M1 15H15") + [
        c for x, top in ((1, 7), (4.75, 4), (8.5, 0.5), (12.25, 5.5))
        for c in solid(f"M{x} {top}H{x + 2.75}V11.5L{x + 1.375} 13.5L{x} 11.5Z", 0.4)],
    "pads": wave(1, 1.5, 3) + wave(1, 1.5, 8) + wave(1, 1.5, 13),
    "piano": symbols.keyboard,
    "pluck": line("M8 15C5.25 13.25 1.75 8 1.75 4.75C1.75 2.25 5 1.25 8 1.25C11 1.25 14.25 2.25 14.25"
                  " 4.75C14.25 8 10.75 13.25 8 15"),
    "strings": (turn(solid("M8 5.5C10.25 5.5 11.4 6.5 11.4 8.25V9.25A-170 11.8 12.25L12.25 14.25C12.25"
                           " 16.25 10.25 17.25 8 17.25C5.75 17.25 3.75 16.25 3.75 14.25L4.2 12.25"
                           "A-170 4.6 9.25V8.25C4.6 6.5 5.75 5.5 8 5.5")
                     + hole(line("M8 10V14", weight=1)) + line("M8 0V6") + dot(8, -0.5, 1.4), 20)
                + line("M15.5 3.5L12.75 16")),
    "sub-bass": frame(2.5, 1, 11, 14, 2) + ring(8, 9.75, 2.5) + dot(8, 4.25, 1.1),
    "synth": (frame(1, 2, 14, 12) + line("M1 8H15M5.67 8V14M10.33 8V14M9.5 5H12.25")
              + dots((3.9, 5, 1), (6.6, 5, 1))),
    "vocal": (block(5.25, 0.25, 5.5, 9.75, 2.7)
              + line("M2.75 7.25A-180 13.25 7.25M8 12.5V15M5.5 15H10.5")),
}

OSCILLATORS = {
    "va": line("M1 12.5L8 3.5V12.5L15 3.5V12.5"),
    "sample": symbols.waveform,
    "ts": line("M5 4V7M8 1.5V9.5M11 3.25V7.75M1 13H15") + both_sides(line("M3 11L1 13L3 15")),
    "wavetable": (wave(1, 1.6, 2.75, 4.5, 15) + line("M2.75 8L5.4 6L10.6 10L13.25 8")
                  + line("M1 14.5V11.75H6.25V14.5H11.5")),
    "retro": line("M1 13.5H4V8.5H6.5V3H9.5V6.5H12V11H15"),
    "cloud": line("M4.25 13A170 3.9 6.5A150 11.9 5.75A175 11.75 13Z"),
    "fm": graph(lambda t: 8 - 5.5 * math.sin(2 * math.pi * (0.7 * t + 1.8 * t * t)), 1, 15, 44),
    "grain": dots((2, 10, 1.4), (4.25, 4.25, 1.6), (7.5, 8.5, 1.9), (6, 13.75, 1.2),
                  (10.25, 2.25, 1.2), (13.75, 6.5, 1.6), (12, 12.25, 1.5)),
}

FINE = 0.6  # the weight of pictures that are shown at several times the size of an icon


def fine(path, radius=0):
    return line(path, radius, FINE)


def echoes(y, first=0, step=1):
    """Repeats that die away."""
    return fine("".join(circle(1 + 4.6 * i - 0.3 * i * i, y, 1.9 - 0.35 * i)
                        for i in range(first, 5, step)))


def rays(count, inner, outer):
    return around(fine(f"M8 {8 - inner}V{8 - outer}"), count)


EFFECTS = {
    "delay-mono": echoes(8),
    "delay-stereo": echoes(5) + echoes(11),
    "delay-cross": (fine(circle(1.5, 4, 1.9) + circle(1.5, 12, 1.9) + circle(14.5, 4, 1.2)
                         + circle(14.5, 12, 1.2))
                    + fine("M4.5 4C8.5 4 8 12 12.2 12M4.5 12C8.5 12 8 4 12.2 4")),
    "delay-pingpong": (echoes(3.5, 0, 2) + echoes(12.5, 1, 2)
                       + fine("M2.3 6.3L4.2 10.1M6.3 10.1L8.1 5.8M9.7 5.6L11.5 10.6M12.6 10.6"
                              "L14.2 5.1")),
    "reverb-room": fine("M8 0.5L14.5 4.25V11.75L8 15.5L1.5 11.75V4.25ZM1.5 4.25L8 8L14.5 4.25M8 8V15.5"),
    "reverb-hall": fine("M1 5.5L8 1.5L15 5.5ZM1 14.5H15M2 12.9H14"
                        + "".join(f"M{x} 7.2V11.2" for x in (3, 6.33, 9.67, 13))),
    "reverb-arena": fine(oval(8, 5.5, 7.5, 3) + oval(8, 5.7, 4.2, 1.3)
                         + "M0.5 5.5V10.5C0.5 14.5 15.5 14.5 15.5 10.5V5.5M6.5 13.4V11.6A180 9.5 11.6"
                           "V13.4M3.3 10V11M12.7 10V11"),
    "reverb-nuclear": around(fine(oval(8, 8, 7.5, 2.9)), 3) + dot(8, 8, 1.1),
    "reverb-solar": fine(circle(8, 8, 3.6)) + rays(12, 5.3, 7.5),
    "reverb-nova": (fine("M8 0.5A-80 15.5 8A-80 8 15.5A-80 0.5 8A-80 8 0.5")
                    + turn(rays(4, 5, 7), 45) + dot(8, 8, 0.9)),
    "reverb-space": (fine(circle(8, 8, 4.4))
                     + turn(fine("M3.8 6.6C1.5 7 0 7.6 0 8.3C0 9.5 3.6 10.4 8 10.4C12.4 10.4 16 9.5 16"
                                 " 8.3C16 7.6 14.5 7 12.2 6.6"), -22)
                     + dots((2.25, 3, 0.5), (13.75, 12.75, 0.5))),
    "reverb-singularity": dot(8, 8, 1.7) + around(fine(f"M{polar(2.9, 0)}A115 {polar(7.5, 115)}"), 6),
    "reverb-shimmer": (fine("M1 15C6 15 8 12.5 9.5 8.5M1 11.5C4 11.5 5.25 9.5 6 7M6.5 15.2C10 15 12 "
                            "13.25 13.25 11") + sparkle(11.5, 4, 3) + sparkle(6.5, 3.6, 1.3)),
    # The rim gives the picture its size; the gaps show the record turning.
    "vinyl-center-label": (line(circle(8, 8, 7.95), weight=0.1) + dot(8, 8, 2.8)
                           + hole(dot(8, 8, 0.9) + line(arc(8, 8, 1.9, 20, 100), weight=0.3))
                           + around(line(arc(8, 8, 6.6, 10, 80) + arc(8, 8, 5.4, 18, 72)
                                         + arc(8, 8, 4.2, 28, 62), weight=0.2), 2)),
}

# The product's logo is 127 x 24: light on the sea, and the name.
SUNRISE = (solid("M1 12A180 23 12Z", grow=0.5)
           + line("M2.5 16.25H21.5M6 19.75H18M10 23H14", weight=2))
WORDMARK = line("M35 5V19H45M51.5 5V13A-180 63.5 13V5M71.5 19V5L79 15.5L86.5 5V19"
                "M93.5 19L100.5 5L107.5 19M114.5 19V5H120.75A180 120.75 13.5H114.5M120.5 13.5L125 19",
                weight=3)

MAKER = (frame(1, 1, 14, 14, 3.75) + line("M5.25 4.75V11.25M11 4.75L7.75 8L11 11.25"))
PARTNER = (line("M8 0.75L14.3 4.4V11.6L8 15.25L1.7 11.6V4.4Z", 1.5)
           + line("M5.25 7V9M8 5V11M10.75 6.5V9.5"))
