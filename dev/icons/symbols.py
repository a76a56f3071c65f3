"""The symbols of buttons and lists, on a grid of 16."""

import math

from pen import (WEIGHT, arc, around, block, both_sides, dot, frame, graph, hole, line,
                 move, polar, ring, solid, turn)

HALF = WEIGHT / 2

# Signs and arrows

minus = line("M2 8H14")
plus = minus + turn(minus, 90)
cross = line("M2.5 2.5L13.5 13.5M13.5 2.5L2.5 13.5")
small_cross = line("M4.5 4.5L11.5 11.5M11.5 4.5L4.5 11.5")
check = line("M3 8.5L6.5 12L13 4.5")
chevron = line("M5.5 2.5L11 8L5.5 13.5")
small_chevron = line("M6.5 4.5L10 8L6.5 11.5")
caret = solid("M6 3.5L11 8L6 12.5Z", grow=HALF)
play = solid("M3.5 2L13.5 8L3.5 14Z", grow=HALF)
stop = block(2, 2, 12, 12, 2)
ellipsis = dot(8, 2.5, 1.5) + dot(8, 8, 1.5) + dot(8, 13.5, 1.5)
grip = both_sides(dot(5.5, 3, 1.25) + dot(5.5, 8, 1.25) + dot(5.5, 13, 1.25))

rim = ring(8, 8, 7)
disc = dot(8, 8, 7.75)
plus_in_ring = rim + line("M5 8H11M8 5V11")
cross_on_disc = disc + hole(turn(solid(
    "M7.25 7.25V4.25A180 8.75 4.25V7.25H11.75A180 11.75 8.75H8.75V11.75A180 7.25 11.75V8.75"
    "H4.25A180 4.25 7.25Z"), 45))
caret_on_disc = disc + hole(solid("M6.75 5L10.75 8L6.75 11Z", grow=0.5))
warning_plate = solid("M8 2L15 14H1Z", grow=1)
warning = warning_plate + hole(line("M8 6V9.5") + dot(8, 12.3, 1))

undo = line("M5.5 2L2 5.5L5.5 9M2 5.5H9.75A180 9.75 14H6")
turn_back = line(arc(8.3, 8, 6.5, -62, 245) + "M1.8 1.8V5.6H5.6")
history = turn_back + line("M8.3 5V8.3L10.6 9.8")
repeat = around(line("M1.5 7.5V3.75H14.5", 2.5) + line("M12 1.25L14.5 3.75L12 6.25"), 2)
shuffle = (line("M1 12H4.5L10.5 4H15M1 4H4.5L5.6 5.5M9.4 10.5L10.5 12H15", 2)
           + line("M12.75 1.75L15 4L12.75 6.25M12.75 9.75L15 12L12.75 14.25"))
tray = line("M1.5 10.5V14.5H14.5V10.5", 1.5)
download = tray + line("M8 1.5V10.5M4.5 7L8 10.5L11.5 7")
upload = tray + line("M8 10.5V1.5M4.5 5L8 1.5L11.5 5")
leave = line(arc(7.5, 8, 6.5, 155, 385) + "M6.5 8H15M12 5L15 8L12 11")
follow = line("M14 1.5V14.5M1.5 8H10M6.5 4.5L10 8L6.5 11.5")
spread = around(line("M9.5 1.5H14.5V6.5M14.5 1.5L9.75 6.25"), 2)
corners = around(line("M1.5 5.5V1.5H5.5", 1.5), 4)
corners_with_view = corners + block(5, 5.5, 6, 5)
four_ways = around(line("M8 8V1M5.9 3.1L8 1L10.1 3.1"), 4)
sort_by_name = (line("M3.75 1.5V14.5M1 11.75L3.75 14.5L6.5 11.75")
                + line("M9.5 6.5L12.25 1.25L15 6.5M10.5 5.25H14M10 9.75H14.5L10 14.5H14.5"))

# Tools

magnifier = ring(6.75, 6.75, 5.5) + line("M10.8 10.8L15 15")
zoom_out = magnifier + line("M4.5 6.75H9")
zoom_in = zoom_out + line("M6.75 4.5V9")
pencil = turn(line("M5.75 1A180 10.25 1V12.25L8 16.75L5.75 12.25ZM5.75 3.25H10.25"), 45)
solid_pencil = turn(solid("M6.25 4.25H9.75V13L8 16.5L6.25 13Z", grow=0.4)
                    + block(5.85, -0.5, 4.3, 3.1), 45)
brush = turn(line("M7 7.5V0.25A180 9 0.25V7.5Z")
             + solid("M8 9.5C9.9 9.5 11 10.8 11 12.5C11 14.8 9 15.6 8 18C7 15.6 5 14.8 5 12.5"
                     "C5 10.8 6.1 9.5 8 9.5"), 45)
eraser = line("M5 14L0.5 9.5L9 1L15.5 7.5L9 14Z", 1.5) + line("M4 6.25L10.25 12.5M9 14H15")
marquee = around(line("M1.5 4.25V1.5H4.25", 1.25) + line("M7.25 1.5H8.75"), 4)
lasso = (line("M3.4 9.6C1.9 8.8 1 7.6 1 6.25C1 3.6 4.1 1.5 8 1.5C11.9 1.5 15 3.6 15 6.25"
              "C15 8.9 11.9 11 8 11H6.6M5 12.4C5.3 13.7 4.7 14.7 3.5 15") + ring(4.9, 10.6, 1.7))
scissors = both_sides(ring(4, 12.5, 2.4) + line("M5.4 10.5L12 1"))
sliders = (line("M1 3H15M1 8H15M1 13H15") + dot(10.5, 3, 2.1) + dot(5, 8, 2.1) + dot(9, 13, 2.1))
mixer = (line("M2.75 1V15M8 1V15M13.25 1V15")
         + block(0.5, 9, 4.5, 3) + block(5.75, 3, 4.5, 3) + block(11, 7, 4.5, 3))
grid = frame(1, 1, 14, 14, 2) + line("M5.67 1V15M10.33 1V15M1 5.67H15M1 10.33H15")
power = line(arc(8, 8.75, 6.25, 42, 318) + "M8 1V7.5")

# Things

HEART = "M8 14.2L2.05 8.25A180 7.3 3L8 3.7L8.7 3A180 13.95 8.25Z"
heart = line(HEART)
solid_heart = solid(HEART) + heart
clock = rim + line("M8 4V8.25L10.75 10")
lock_body = block(2, 6.75, 12, 9, 2) + hole(line("M8 10.25V12.25"))
lock = lock_body + line("M4.75 7V4.25A180 11.25 4.25V7")
open_lock = lock_body + line("M4.75 7V4.25A155 10.95 2.9")
folder = solid("M0.5 1.75H6.25L8.25 4H15.5V14.25H0.5Z", 1.5)
page_with_arrow = (line("M4 6.25V1H10.5L14.5 5V15H4V13.75", 1.5)
                   + line("M1 10H9.5M7.25 7.5L9.75 10L7.25 12.5"))
bookmark = solid("M3.75 1.5H12.25V14.5L8 11L3.75 14.5Z", grow=HALF)
user = dot(8, 4.25, 3.5) + solid("M2.25 14.5A90 6.75 10H9.25A90 13.75 14.5Z", grow=HALF)
astronaut = (dot(8, 5.5, 5.25) + hole(block(4.5, 3.4, 7, 4.2, 2))
             + both_sides(block(1.25, 3.75, 1.75, 3.5, 0.7))
             + solid("M2.25 15.25A75 5.5 12.5H10.5A75 13.75 15.25Z", grow=0.6))
ghost = (solid("M2.75 14.5V6.5A180 13.25 6.5V14.5L10.6 12.5L8 14.5L5.4 12.5Z", grow=HALF)
         + hole(both_sides(dot(5.75, 6.75, 1.2))))
die = (block(0.75, 0.75, 14.5, 14.5, 3.25) + hole(dot(8, 8, 1.35) + around(dot(4.6, 4.6, 1.35), 4)))
chip = (frame(3.5, 3.5, 9, 9) + block(6.25, 6.25, 3.5, 3.5, 0.6)
        + around(line("M6 1V3.5M10 1V3.5"), 4))
calculator = (block(2, 0.5, 12, 15, 2) + hole(block(4, 2.5, 8, 3.25, 0.6))
              + hole([c for x in (5, 8, 11) for y in (9, 12.25) for c in dot(x, y, 1)]))
gear = (solid("M" + "L".join(polar(radius, 60 * tooth + angle) for tooth in range(6) for radius, angle
                             in ((5, -21), (7.2, -11), (7.2, 11), (5, 21))) + "Z", grow=0.5)
        + hole(dot(8, 8, 2.4)))
keyboard = (frame(1, 1.5, 14, 13) + both_sides(line("M5.67 9V14.5") + block(4.17, 1.5, 3, 8, 0.6)))
sigma = line("M13 4V1.75H3L8.75 8L3 14.25H13V12")
notes = (line("M5.5 12.75V3.25L14 1.25V10.75M5.5 6.5L14 4.5") + dot(3.75, 12.75, 2.5)
         + dot(12.25, 10.75, 2.5))
speaker = (solid("M1.25 6H3.75L7.25 3V13L3.75 10H1.25Z", grow=HALF)
           + line(arc(7.5, 8, 3.9, 55, 125) + arc(7.5, 8, 7.4, 48, 132)))

# Views

tiles = around(block(0.75, 0.75, 6.25, 6.25, 1.5), 4)
outlined_tiles = around(frame(1.25, 1.25, 5.25, 5.25, 1.25), 4)
rows = line("M1.5 4H14.5M1.5 8H14.5M1.5 12H14.5")
bulleted_rows = [c for y in (3, 8, 13) for c in block(0.5, y - 1.6, 3.2, 3.2) + line(f"M6.5 {y}H15")]
layers = line("M8 1L15 4.6L8 8.2L1 4.6ZM1 8.1L8 11.7L15 8.1M1 11.5L8 15.1L15 11.5")
solid_layers = layers + solid("M8 1L15 4.6L8 8.2L1 4.6Z")


# Sound

def bars(*heights):
    """Side by side, and centred on the middle line."""
    step = 14 / (len(heights) - 1)
    return line("".join(f"M{1 + i * step} {8 - h / 2}V{8 + h / 2}" for i, h in enumerate(heights)))


def wave(cycles, height, y=8, left=1, right=15):
    return graph(lambda t: y - height * math.sin(2 * math.pi * cycles * t), left, right,
                 round(12 * cycles))


waveform = bars(2, 8, 12.5, 5, 9, 2)
sine = wave(1, 5.5)
square = line("M1 8V2.5H8V13.5H15V8")
triangle = line("M1 8L4.5 2.5L11.5 13.5L15 8")
crossfade = both_sides(line("M1 4C7 4 9 12 15 12"))

# The editor's pages

retro_page = (frame(1, 2, 14, 12, 2) + block(3.5, 4.5, 9, 3, 0.6)
              + dot(4.6, 10.4, 1.1) + dot(8, 10.4, 1.1) + dot(11.4, 10.4, 1.1))
library_page = line("M1.75 1.5V14.5M5.25 3.5V14.5M8.75 1.5V14.5M11.75 3.75L14.75 14.5")
routing_page = (frame(1, 6, 4, 4, 1) + frame(11, 1.25, 4, 4, 1) + frame(11, 10.75, 4, 4, 1)
                + line("M5 8H8M11 3.25H8V12.75H11", 1.25))
arpeggio = [c for x, y in ((0.5, 12), (4.25, 6.5), (8, 1), (11.75, 6.5)) for c in block(x, y, 3.75, 3)]

# Mouse cursors, which point to the top left

pointer = solid("M0 0L6.2 6.2H2.9L0 9Z", grow=0.2)
select_cursor = pointer + move(around(line("M5 6.75V5H6.75", weight=1), 4), 3.5, 3.5)
delete_cursor = pointer + line("M9 9L14 14M14 9L9 14")


def hand(*fingertips):
    palm = solid("M4.4 8H13.9V11A90 9.9 15H8.4A50 5.2 13.4L4.4 12Z")
    fingers = "".join(f"M{5.4 + 2.5 * i} {tip}V9.5" for i, tip in enumerate(fingertips))
    return palm + line(fingers + "M2 8.75L6 13", weight=2)


open_hand = hand(2.75, 1.25, 2, 4.25)
closed_hand = hand(5.75, 5, 5.4, 6.4)
