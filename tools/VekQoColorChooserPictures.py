#!/usr/bin/env python3
"""Draws the colour chooser's pictures into resources/: the swatch's colour
mask and border and the wheel cursor's circle, as 8-bit RGBA PNG files.

Run from the project's root: python3 tools/VekQoColorChooserPictures.py
"""
import math
import struct
import zlib


def write_png(path, size, pixel):
    """pixel(x, y) -> (r, g, b, a) for each pixel of a size x size picture."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def coverage(d, inner, outer):
    """How much of a pixel at distance d lies between the two radii (one-pixel soft edges)."""
    return max(0.0, min(1.0, d - inner + 0.5, outer - d + 0.5))


def distance(x, y, size):
    c = (size - 1) / 2.0
    return math.hypot(x - c, y - c)


def mask(x, y):
    # A white disc: the shader paints the swatch colour where it is opaque.
    a = coverage(distance(x, y, 64), -1.0, 27.0)
    return (255, 255, 255, round(255 * a))


def border(x, y):
    # A white ring around the disc, shown while the swatch is selected.
    a = coverage(distance(x, y, 64), 27.5, 31.0)
    return (255, 255, 255, round(255 * a))


def circle(x, y):
    # The cursor: a white ring with a dark rim on both sides, tinted by the shader.
    d = distance(x, y, 32)
    white = coverage(d, 10.0, 12.5)
    dark = max(coverage(d, 8.5, 10.0), coverage(d, 12.5, 14.0))
    a = max(white, dark)
    v = 255 if white >= dark else 40
    return (v, v, v, round(255 * a))


if __name__ == "__main__":
    write_png("resources/I_IV_ColorItem_Icon.png", 64, mask)
    write_png("resources/I_IV_ColorItem_OutsideSelected.png", 64, border)
    write_png("resources/I_IV_ColorWheel_Circle.png", 32, circle)
