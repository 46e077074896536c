#!/usr/bin/env python3
"""Draws the picture buttons' bitmaps of the print preview (app/bitmaps/<id>.png).

Each bitmap holds four 16 x 16 images side by side: normal, pressed, focused
and disabled. They use only the four button colours that the mapped bitmap
button replaces by the user's colour scheme: black (text), dark grey (shadow),
light grey (face) and white (light edge). Run it again after changing a glyph.
"""
import os
import struct
import sys
import zlib

BLACK, SHADOW, FACE, LIGHT = (0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)
SIZE = 16

# Glyphs on an 11 x 11 grid, "#" inked.
GLYPHS = {
    "left": [
        "...........",
        "......#....",
        ".....##....",
        "....###....",
        "...#######.",
        "..########.",
        "...#######.",
        "....###....",
        ".....##....",
        "......#....",
        "...........",
    ],
    "page": [
        ".#######...",
        ".#.....##..",
        ".#.....#.#.",
        ".#.....####",
        ".#.......#.",
        ".#.###...#.",
        ".#.......#.",
        ".#.####..#.",
        ".#.......#.",
        ".#########.",
        "...........",
    ],
    "pages": [
        "#####.#####",
        "#...#.#...#",
        "#.#.#.#.#.#",
        "#...#.#...#",
        "#.#.#.#.#.#",
        "#...#.#...#",
        "#.#.#.#.#.#",
        "#...#.#...#",
        "#####.#####",
        "...........",
        "...........",
    ],
    "zoomin": [
        "..####.....",
        ".#....#....",
        "#..#...#...",
        "#.###..#...",
        "#..#...#...",
        ".#....#....",
        "..#####....",
        "......##...",
        ".......##..",
        "........##.",
        ".........#.",
    ],
    "zoomout": [
        "..####.....",
        ".#....#....",
        "#......#...",
        "#.###..#...",
        "#......#...",
        ".#....#....",
        "..#####....",
        "......##...",
        ".......##..",
        "........##.",
        ".........#.",
    ],
}


def turned(glyph, turns):
    """The glyph turned clockwise a quarter `turns` times."""
    for _ in range(turns):
        glyph = ["".join(row[c] for row in reversed(glyph)) for c in range(len(glyph[0]))]
    return glyph


def mirrored(glyph):
    return [row[::-1] for row in glyph]


BITMAPS = {
    316: GLYPHS["zoomin"],
    325: GLYPHS["zoomout"],
    319: GLYPHS["left"],
    320: mirrored(GLYPHS["left"]),
    326: turned(GLYPHS["left"], 1),
    327: turned(GLYPHS["left"], 3),
    322: GLYPHS["pages"],
    324: GLYPHS["page"],
}


def button(glyph, state):
    image = [[FACE] * SIZE for _ in range(SIZE)]
    sunken = state == "pressed"
    top_left, bottom_right = (SHADOW, LIGHT) if sunken else (LIGHT, SHADOW)
    for i in range(SIZE):
        image[0][i] = image[i][0] = top_left
        image[SIZE - 1][i] = image[i][SIZE - 1] = BLACK if not sunken else LIGHT
        if i < SIZE - 1:
            image[SIZE - 2][i + 1 if i < SIZE - 2 else i] = bottom_right
            image[i + 1 if i < SIZE - 2 else i][SIZE - 2] = bottom_right
    if state == "focused":
        for i in range(3, SIZE - 3, 2):
            image[2][i] = image[SIZE - 3][i] = image[i][2] = image[i][SIZE - 3] = BLACK
    shift = 1 if sunken else 0
    for y, row in enumerate(glyph):
        for x, cell in enumerate(row):
            if cell != "#":
                continue
            gx, gy = x + 2 + shift, y + 2 + shift
            if state == "disabled":
                image[gy + 1][gx + 1] = LIGHT
                image[gy][gx] = SHADOW
            else:
                image[gy][gx] = BLACK
    if state == "disabled":  # the embossed light under a later shadow pixel stays shadow
        for y, row in enumerate(glyph):
            for x, cell in enumerate(row):
                if cell == "#":
                    image[y + 2][x + 2] = SHADOW
    return image


def png(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "app", "bitmaps")
    os.makedirs(out, exist_ok=True)
    for bitmap_id, glyph in sorted(BITMAPS.items()):
        states = [button(glyph, s) for s in ("normal", "pressed", "focused", "disabled")]
        rows = [sum((state[y] for state in states), []) for y in range(SIZE)]
        with open(os.path.join(out, "%d.png" % bitmap_id), "wb") as f:
            f.write(png(rows))


if __name__ == "__main__":
    main()
