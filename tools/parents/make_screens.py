#!/usr/bin/env python3
"""Paints the computer pictures of the parents' dashboard at build time:
Sprites/ParentsScreens.png and its frame table Sprites/ParentsScreens.json in
the generated assets folder.

Frames (each 240 x 180 pixels, 100 pixels a unit):
  "screen_1"  a computer showing a bar chart: the online parents' area;
  "screen_2"  the same computer showing a parent's silhouette: sign in to see it.

Usage: make_screens.py --out <generated assets dir> [--stamp FILE]
"""
import argparse
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "ex5"))
from make_planks import write_sheet  # noqa: E402

W, H = 240, 180
BEZEL = (0x3B, 0x4A, 0x5C)
SCREEN = (0xDD, 0xF0, 0xFF)
STAND = (0x8C, 0x99, 0xA8)


def rounded(x, y, x0, y0, x1, y1, r):
    """Cover (0..1) of the pixel centre by a rounded rectangle."""
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    d = math.hypot(x - cx, y - cy)
    if cx != x or cy != y:
        return max(0.0, min(1.0, r - d + 0.5))
    return max(0.0, min(1.0, min(x - x0, y - y0, x1 - x, y1 - y) + 0.5))


def circle(x, y, cx, cy, r):
    return max(0.0, min(1.0, r - math.hypot(x - cx, y - cy) + 0.5))


def chart(x, y):
    """Three rising bars on the screen."""
    for i, (colour, top) in enumerate([((0x5D, 0xAE, 0x5F), 92), ((0xF2, 0xB1, 0x34), 66), ((0x3F, 0x8C, 0xD8), 40)]):
        x0 = 66 + i * 40
        c = rounded(x, y, x0, top, x0 + 28, 118, 5)
        if c > 0:
            return colour, c
    return None, 0


def person(x, y):
    """A parent's head and shoulders, to sign in."""
    colour = (0x5D, 0xAE, 0x5F)
    c = max(circle(x, y, 120, 58, 18), rounded(x, y, 88, 82, 152, 140, 26) if y < 118 else 0)
    return (colour, c) if c > 0 else (None, 0)


def blend(under, over, a):
    return [under[i] + (over[i] - under[i]) * a for i in range(3)]


def paint(picture):
    rows = []
    for y in range(H):
        row = bytearray()
        for x in range(W):
            px, py = x + 0.5, y + 0.5
            colour, alpha = [0, 0, 0], 0.0
            stand = max(rounded(px, py, 104, 128, 136, 160, 2), rounded(px, py, 70, 156, 170, 172, 8))
            if stand > 0:
                colour, alpha = list(STAND), stand
            bezel = rounded(px, py, 10, 8, 230, 136, 18)
            if bezel > 0:
                colour, alpha = blend(colour, BEZEL, bezel), max(alpha, bezel)
            screen = rounded(px, py, 24, 20, 216, 122, 8)
            if screen > 0:
                colour = blend(colour, SCREEN, screen)
                mark, c = picture(px, py)
                if mark:
                    colour = blend(colour, mark, c)
            row += bytes(int(round(v)) for v in colour) + bytes([int(round(alpha * 255))])
        rows.append(bytes(row))
    return rows


FRAMES = {"screen_1": chart, "screen_2": person}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()
    write_sheet(args.out, "ParentsScreens", {name: paint(picture) for name, picture in FRAMES.items()}, W, H)
    if args.stamp:
        Path(args.stamp).touch()


if __name__ == "__main__":
    main()
