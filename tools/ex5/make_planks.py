#!/usr/bin/env python3
"""Paints the plank sheet of exercise 5 at build time, so that no drawn
picture is kept in the repository: Sprites/Exercise5Planks.png and its frame
table Sprites/Exercise5Planks.json in the generated assets folder.

Frames (each 320 x 160 pixels, 100 pixels a unit, with rounded corners and a
darker rim):
  "planche"  the plank of wood on the beaver's bench and under the saw;
  "mot"      a cut piece ready to be dragged: the same wood with a sunny rim;
  "boite_b"  a piece in its box: lighter wood with a green rim.

Usage: make_planks.py --out <generated assets dir> [--stamp FILE]
"""
import argparse
import json
import math
import struct
import zlib
from pathlib import Path

W, H = 320, 160
RADIUS = 34
RIM = 9

# (top colour, bottom colour, rim colour, grain colour)
FRAMES = {
    "planche": ((0xF0, 0xC0, 0x82), (0xC8, 0x8A, 0x48), (0x8A, 0x55, 0x25), (0xB0, 0x74, 0x38)),
    "mot": ((0xF6, 0xCC, 0x8E), (0xD2, 0x94, 0x50), (0xFF, 0xB8, 0x1C), (0xB8, 0x7C, 0x40)),
    "boite_b": ((0xFB, 0xE6, 0xBF), (0xE8, 0xC4, 0x8A), (0x3E, 0xA8, 0x4B), (0xD0, 0xA2, 0x66)),
}


def inside(x, y):
    """Cover (0..1) of the pixel centre by the rounded rectangle, and its
    distance to the edge, for the rim."""
    cx = min(max(x, RADIUS), W - RADIUS)
    cy = min(max(y, RADIUS), H - RADIUS)
    d = math.hypot(x - cx, y - cy)
    edge = RADIUS - d if (cx != x or cy != y) else min(x, y, W - x, H - y)
    return max(0.0, min(1.0, edge + 0.5)), edge


def grain(x, y):
    """Soft wavy lines along the plank."""
    wave = math.sin(x / 37.0 + y / 9.0) * 3 + math.sin(x / 11.0) * 1.2
    return (math.sin((y + wave) / 6.5) + 1) / 2


def paint(top, bottom, rim, grain_colour):
    rows = []
    for y in range(H):
        t = y / (H - 1)
        base = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
        row = bytearray()
        for x in range(W):
            cover, edge = inside(x + 0.5, y + 0.5)
            if cover <= 0:
                row += b"\0\0\0\0"
                continue
            if edge < RIM:
                colour = rim
            else:
                g = grain(x, y) ** 6 * 0.45
                colour = [base[i] + (grain_colour[i] - base[i]) * g for i in range(3)]
            row += bytes(int(round(c)) for c in colour) + bytes([int(round(cover * 255))])
        rows.append(bytes(row))
    return rows


def write_png(path, rows, width):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    tmp = path.with_suffix(".tmp")
    tmp.write_bytes(png)
    tmp.replace(path)


def write_sheet(out, name, pictures, width, height, frame=lambda rect: rect):
    """Lays `pictures` ({frame name: rows of RGBA bytes}, each width x height)
    side by side into <out>/Sprites/<name>.png, with its atlas table beside it;
    `frame` turns a frame's rectangle into its table entry."""
    folder = Path(out) / "Sprites"
    folder.mkdir(parents=True, exist_ok=True)
    sheet = [b""] * height
    frames = {}
    for i, (frame_name, rows) in enumerate(pictures.items()):
        for y, row in enumerate(rows):
            sheet[y] += row
        frames[frame_name] = frame([i * width, 0, width, height])
    write_png(folder / (name + ".png"), sheet, width * len(pictures))
    table = {"atlas": {"pixelsPerUnit": 100, "frames": frames}}
    (folder / (name + ".json")).write_text(json.dumps(table, indent=1) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()
    write_sheet(args.out, "Exercise5Planks", {name: paint(*colours) for name, colours in FRAMES.items()}, W, H,
                lambda rect: {"rect": rect, "border": [RADIUS, RADIUS, RADIUS, RADIUS]})
    if args.stamp:
        Path(args.stamp).touch()


if __name__ == "__main__":
    main()
