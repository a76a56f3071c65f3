"""Turns centre lines into filled outlines made of straight lines and circular arcs.

A shape is a list of closed contours, so shapes join with `+`. Clockwise contours fill and may
overlap; anticlockwise ones are holes, which must lie on exactly one layer of ink. Points are complex
numbers with y pointing down, and positive angles turn clockwise.

Paths are written much as in SVG, with absolute M, L, H, V, C and Z. "A degrees x y" is an arc that
turns by that angle on its way to the point.
"""

import cmath
import math
import re
from typing import NamedTuple

WEIGHT = 1.5  # the family's one stroke weight, on a grid of 16
CENTRE = 8 + 8j
SMOOTH = math.radians(4)  # a smaller bend is no corner


def unit(angle):
    return cmath.rect(1, angle)


class Segment(NamedTuple):
    start: complex
    end: complex
    sweep: float = 0

    def heading(self, share):
        return cmath.phase(self.end - self.start) + self.sweep * (share - 0.5)

    def at(self, share):
        if not self.sweep:
            return self.start + (self.end - self.start) * share
        stretch = math.sin(self.sweep * share / 2) / math.sin(self.sweep / 2)
        return self.start + (self.end - self.start) * stretch * unit(self.sweep * (share - 1) / 2)

    def split(self, count):
        return [Segment(self.at(i / count), self.at((i + 1) / count), self.sweep / count)
                for i in range(count)]

    def to_the_left(self, distance):
        return Segment(self.start - 1j * distance * unit(self.heading(0)),
                       self.end - 1j * distance * unit(self.heading(1)), self.sweep)


def backwards(segments):
    return [Segment(s.end, s.start, -s.sweep) for s in reversed(segments)]


def bend(before, after):
    return cmath.phase(unit(after.heading(0) - before.heading(1)))


def trace(function, count):
    """Arcs along a smooth function from 0..1 to points."""
    segments = []
    for i in range(count):
        start, middle, end = (function((i + share) / count) for share in (0, 0.5, 1))
        sweep = 2 * cmath.phase((end - middle) / (middle - start))
        segments.append(Segment(start, end, sweep if abs(sweep) > 0.02 else 0))
    return segments


def parse(path):
    """The runs of segments between one M and the next."""
    runs, here = [], 0
    for command, arguments in re.findall(r"([A-Z])([^A-Z]*)", path):
        numbers = [float(number) for number in arguments.split()]
        sweep = math.radians(numbers.pop(0)) if command == "A" else 0
        points = [complex(x, y) for x, y in zip(numbers[::2], numbers[1::2])]
        if command == "H":
            points = [complex(numbers[0], here.imag)]
        elif command == "V":
            points = [complex(here.real, numbers[0])]
        elif command == "Z":
            points = [runs[-1][0].start]

        if command == "M":
            runs.append([])
        elif command == "C":
            a, (b, c, d) = here, points
            runs[-1] += trace(lambda t: (1 - t) ** 3 * a + 3 * (1 - t) * t * ((1 - t) * b + t * c)
                              + t ** 3 * d, 4)
        elif points[0] != here:
            runs[-1].append(Segment(here, points[0], sweep))
        here = points[-1]
    return runs


def is_closed(run):
    return abs(run[0].start - run[-1].end) < 1e-6


def corners(run):
    """The indexes of the segments that meet."""
    return [(i - 1, i) for i in range(0 if is_closed(run) else 1, len(run))]


def insert(run, joints):
    """The run with further segments before some of its own."""
    return [piece for i, segment in enumerate(run) for piece in joints.get(i, []) + [segment]]


def shorten(run, i, j, length):
    run[i] = run[i]._replace(end=run[i].end - length * unit(run[i].heading(1)))
    run[j] = run[j]._replace(start=run[j].start + length * unit(run[j].heading(0)))


def fillet(run, radius):
    """Rounds the corners between straight lines."""
    rounded, joints = list(run), {}
    for i, j in corners(run):
        angle = bend(run[i], run[j])
        if radius and not run[i].sweep and not run[j].sweep and abs(angle) > SMOOTH:
            shorten(rounded, i, j, radius * math.tan(abs(angle) / 2))
            joints[j] = [Segment(rounded[i].end, rounded[j].start, angle)]
    return insert(rounded, joints)


def left_edge(run, distance):
    edge, joints = [segment.to_the_left(distance) for segment in run], {}
    for i, j in corners(run):
        angle = bend(run[i], run[j])
        overlap = distance * math.tan(abs(angle) / 2)
        if abs(angle) <= SMOOTH:
            edge[j] = edge[j]._replace(start=edge[i].end)
        elif angle > 0:
            joints[j] = [Segment(edge[i].end, edge[j].start, angle)]
        elif all(not s.sweep and abs(s.end - s.start) > overlap for s in (edge[i], edge[j])):
            shorten(edge, i, j, overlap)
        else:  # by way of the corner itself, which keeps the loop inside the ink
            joints[j] = [Segment(edge[i].end, run[j].start), Segment(run[j].start, edge[j].start)]
    return insert(edge, joints)


def stroke(run, weight=WEIGHT):
    out, back = left_edge(run, weight / 2), left_edge(backwards(run), weight / 2)
    if is_closed(run):
        return [out, back]
    return [out + [Segment(out[-1].end, back[0].start, math.pi)]
            + back + [Segment(back[-1].end, out[0].start, math.pi)]]


def flatten(contour):
    return [piece.start for s in contour for piece in s.split(1 + int(abs(s.sweep) * 12))]


def line(path, radius=0, weight=WEIGHT):
    """Strokes a path, whose corners may first be rounded."""
    return [contour for run in parse(path) for contour in stroke(fillet(run, radius), weight)]


def solid(path, radius=0, grow=0):
    """Fills a closed path. Growing it by half the weight gives the silhouette of its stroke."""
    shape = []
    for run in parse(path):
        points = flatten(run)
        area = sum((a.conjugate() * b).imag for a, b in zip(points, points[1:] + points[:1]))
        run = fillet(run if area > 0 else backwards(run), radius)
        shape.append(left_edge(run, grow) if grow else run)
    return shape


def graph(function, left, right, count=16):
    """Strokes y = function(0..1) between two x."""
    return stroke(trace(lambda t: complex(left + (right - left) * t, function(t)), count))


def polar(radius, degrees, centre=CENTRE):
    """As "x y", at an angle from twelve o'clock."""
    point = centre - 1j * radius * unit(math.radians(degrees))
    return f"{point.real:.4f} {point.imag:.4f}"


def arc(x, y, radius, start, end):
    centre = complex(x, y)
    return f"M{polar(radius, start, centre)}A{end - start} {polar(radius, end, centre)}"


def circle(x, y, radius):
    return f"M{x} {y - radius}A180 {x} {y + radius}A180 {x} {y - radius}"


def rectangle(x, y, width, height):
    return f"M{x} {y}H{x + width}V{y + height}H{x}Z"


def ring(x, y, radius):
    return line(circle(x, y, radius))


def dot(x, y, radius):
    return solid(circle(x, y, radius))


def frame(x, y, width, height, radius=1.5):
    return line(rectangle(x, y, width, height), radius)


def block(x, y, width, height, radius=1):
    return solid(rectangle(x, y, width, height), radius)


def hole(shape):
    return [backwards(contour) for contour in shape]


def transform(shape, factor=1, shift=0):
    return [[Segment(s.start * factor + shift, s.end * factor + shift, s.sweep) for s in contour]
            for contour in shape]


def move(shape, x, y):
    return transform(shape, shift=complex(x, y))


def turn(shape, degrees):
    factor = unit(math.radians(degrees))
    return transform(shape, factor, CENTRE - CENTRE * factor)


def around(shape, count):
    return [contour for i in range(count) for contour in turn(shape, 360 * i / count)]


def mirror(shape):
    def flip(point):
        return 2 * CENTRE.real - point.conjugate()

    return hole([[Segment(flip(s.start), flip(s.end), -s.sweep) for s in c] for c in shape])


def both_sides(shape):
    return shape + mirror(shape)


def fit(shape, width, height):
    """As large as a box allows, and centred in it."""
    points = [point for contour in shape for point in flatten(contour)]
    low = complex(min(p.real for p in points), min(p.imag for p in points))
    high = complex(max(p.real for p in points), max(p.imag for p in points))
    factor = min(width / (high - low).real, height / (high - low).imag)
    return transform(shape, factor, (complex(width, height) - (low + high) * factor) / 2)


def path_data(shape, decimals=2):
    """As the "d" of an SVG path."""
    def number(value):
        return f"{round(value, decimals) + 0.0:g}"

    def point(p):
        return f"{number(p.real)} {number(p.imag)}"

    def command(s):
        if not s.sweep:
            return f"L{point(s.end)}"
        radius = number(abs(s.end - s.start) / 2 / math.sin(abs(s.sweep) / 2))
        return f"A{radius} {radius} 0 0 {int(s.sweep > 0)} {point(s.end)}"

    # Rounding moves the centre of a wide arc a long way, so none spans much over a quarter.
    return "".join(
        f"M{point(contour[0].start)}"
        + "".join(command(piece) for s in contour if point(s.start) != point(s.end)
                  for piece in s.split(1 + int(abs(s.sweep) / 1.9))) + "Z"
        for contour in shape)
