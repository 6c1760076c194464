#!/usr/bin/env python3
"""Draws the pictures of the hand's menu buttons into resources/: the
skill-set chooser's button (three skill sets around a ring) and the smart
menu's button, open (three lines) and close (a cross), white on transparent.

Run from the project's root: python3 tools/VekQoMenuButtonPictures.py
"""
import math
import sys

sys.path.insert(0, "tools")
from VekQoColorChooserPictures import coverage, distance, write_png  # noqa: E402

SIZE = 64
C = (SIZE - 1) / 2.0


def segment_distance(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from a to b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def strokes(segments, half_width):
    def pixel(x, y):
        d = min(segment_distance(x, y, *s) for s in segments)
        return (255, 255, 255, round(255 * coverage(d, -1.0, half_width)))
    return pixel


def chooser(x, y):
    # A thin ring with three discs on it, one per skill set.
    ring = coverage(distance(x, y, SIZE), 19.0, 21.0)
    discs = 0.0
    for k in range(3):
        a = math.pi / 2 + k * 2 * math.pi / 3
        cx, cy = C + 20 * math.cos(a), C - 20 * math.sin(a)
        discs = max(discs, coverage(math.hypot(x - cx, y - cy), -1.0, 8.0))
    return (255, 255, 255, round(255 * max(ring, discs)))


if __name__ == "__main__":
    write_png("resources/I_IV_SkillSetChooser_Open.png", SIZE, chooser)
    lines = [(14, C + dy, SIZE - 15, C + dy) for dy in (-14, 0, 14)]
    write_png("resources/I_IV_Menu_Open.png", SIZE, strokes(lines, 3.5))
    cross = [(16, 16, SIZE - 17, SIZE - 17), (16, SIZE - 17, SIZE - 17, 16)]
    write_png("resources/I_IV_Menu_Close.png", SIZE, strokes(cross, 3.5))
