#!/usr/bin/env python3
"""Writes the 52 letter templates of the tracing scene from one stroke table.

Each letter is a list of strokes, each stroke a polyline in a letter box where
the baseline is y 0, a capital is 1 high and a small letter's body 0.6 (its
descender goes to -0.4). A pen lift between two strokes is a hole: the mole
dives at the end of a stroke and comes out where the next one begins.

For every letter the template holds, as the letter game expects:
  "Letter_image"   the whole letter, shown before and between the stages;
  "Letter_Points"  the pale guide under the track while the child traces;
  "ObjectsHolder"  where the mole's trail goes;
  "Taupe"          the mole (taupeAni) at the start of the first stroke;
  "LetterPoints_1", "LetterPoints_2", ...  per stroke: dots, worms and the
                   track points (tag "GameArea") every 0.12 units, the last one
                   "hole" (with its exit mark) or, on the last stroke, "Finish".
Later strokes' track points and worms start inactive; the last worm of a
stroke sits before its end, so the next stroke is lit before the mole dives.

Usage: make_letters.py --out <generated assets dir>
"""
import argparse
import json
import math
import os
from pathlib import Path

SCALE = 5.0          # world units per letter-box unit
BASE_Y = -2.4        # world y of the baseline
STEP = 0.12          # track points, in world units
DOT_STEP = 0.42      # dots, in world units


def arc(cx, cy, rx, ry, a0, a1, n=14):
    """Points on an ellipse from angle a0 to a1 (degrees, counter-clockwise positive)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def cat(*parts):
    out = []
    for p in parts:
        for q in (p if isinstance(p[0], tuple) else [p]):
            if not out or math.dist(out[-1], q) > 1e-6:
                out.append(q)
    return out


X = 0.6  # x-height

# A stroke that goes round a bowl stops short of its own start (15 degrees):
# its end is a hole, and a hole under the mole's first place would swallow it at once.

# The one stroke table: letter -> strokes (each a polyline).
STROKES = {
    "A": [[(0, 0), (0.35, 1), (0.7, 0)], [(0.17, 0.42), (0.53, 0.42)]],
    "B": [[(0, 1), (0, 0)], cat((0, 1), (0.3, 1), arc(0.3, 0.76, 0.24, 0.24, 90, -90), (0.05, 0.52)),
          cat((0.05, 0.52), (0.34, 0.52), arc(0.34, 0.26, 0.26, 0.26, 90, -90), (0.08, 0))],
    "C": [arc(0.4, 0.5, 0.4, 0.5, 40, 320, 20)],
    "D": [[(0, 1), (0, 0)], cat((0.05, 1), (0.25, 1), arc(0.25, 0.5, 0.45, 0.5, 90, -90, 18), (0.08, 0))],
    "E": [[(0.6, 1), (0, 1), (0, 0), (0.6, 0)], [(0.05, 0.5), (0.5, 0.5)]],
    "F": [[(0.6, 1), (0, 1), (0, 0)], [(0.05, 0.5), (0.5, 0.5)]],
    "G": [cat(arc(0.42, 0.5, 0.42, 0.5, 40, 330, 20), (0.84, 0.45)), [(0.84, 0.42), (0.5, 0.42)]],
    "H": [[(0, 1), (0, 0)], [(0.65, 1), (0.65, 0)], [(0.05, 0.5), (0.6, 0.5)]],
    "I": [[(0.3, 1), (0.3, 0)]],
    "J": [cat((0.55, 1), (0.55, 0.25), arc(0.3, 0.25, 0.25, 0.25, 0, -180, 10))],
    "K": [[(0, 1), (0, 0)], [(0.6, 1), (0.05, 0.45), (0.62, 0)]],
    "L": [[(0, 1), (0, 0), (0.55, 0)]],
    "M": [[(0, 0), (0, 1), (0.4, 0.3), (0.8, 1), (0.8, 0)]],
    "N": [[(0, 0), (0, 1), (0.65, 0), (0.65, 1)]],
    "O": [arc(0.42, 0.5, 0.42, 0.5, 90, 450, 24)],
    "P": [[(0, 1), (0, 0)], cat((0.05, 1), (0.3, 1), arc(0.3, 0.73, 0.27, 0.27, 90, -90), (0.08, 0.46))],
    "Q": [arc(0.42, 0.5, 0.42, 0.5, 90, 435, 24), [(0.5, 0.2), (0.85, -0.08)]],
    "R": [[(0, 1), (0, 0)], cat((0.05, 1), (0.3, 1), arc(0.3, 0.74, 0.26, 0.26, 90, -90), (0.1, 0.48), (0.62, 0))],
    "S": [cat(arc(0.32, 0.75, 0.28, 0.25, 20, 270, 12), arc(0.32, 0.25, 0.3, 0.25, 90, -160, 12))],
    "T": [[(0, 1), (0.7, 1)], [(0.35, 0.95), (0.35, 0)]],
    "U": [cat((0, 1), (0, 0.3), arc(0.32, 0.3, 0.32, 0.3, 180, 360, 12), (0.64, 1))],
    "V": [[(0, 1), (0.35, 0), (0.7, 1)]],
    "W": [[(0, 1), (0.22, 0), (0.45, 0.7), (0.68, 0), (0.9, 1)]],
    "X": [[(0, 1), (0.65, 0)], [(0.65, 1), (0, 0)]],
    "Y": [[(0, 1), (0.35, 0.5), (0.7, 1)], [(0.35, 0.45), (0.35, 0)]],
    "Z": [[(0, 1), (0.65, 1), (0, 0), (0.65, 0)]],
    "a": [arc(0.27, 0.3, 0.27, 0.3, 80, 425, 18), [(0.6, X), (0.6, 0)]],
    "b": [[(0, 1), (0, 0)], arc(0.28, 0.3, 0.28, 0.3, 150, -195, 18)],
    "c": [arc(0.3, 0.3, 0.3, 0.3, 45, 315, 16)],
    "d": [arc(0.28, 0.3, 0.28, 0.3, 30, 375, 18), [(0.6, 1), (0.6, 0)]],
    "e": [cat((0.02, 0.3), (0.58, 0.3), arc(0.3, 0.3, 0.3, 0.3, 0, 315, 16))],
    "f": [cat(arc(0.4, 0.85, 0.15, 0.15, 20, 180, 8), (0.25, 0)), [(0.05, X), (0.48, X)]],
    "g": [arc(0.28, 0.3, 0.28, 0.3, 30, 375, 18), cat((0.6, X), (0.6, -0.2), arc(0.35, -0.2, 0.25, 0.2, 0, -180, 10))],
    "h": [[(0, 1), (0, 0)], cat((0.02, 0.35), arc(0.28, 0.35, 0.26, 0.25, 160, 0, 8), (0.54, 0))],
    "i": [[(0.2, X), (0.2, 0)], [(0.2, 0.86), (0.2, 0.8)]],
    "j": [cat((0.35, X), (0.35, -0.2), arc(0.15, -0.2, 0.2, 0.2, 0, -160, 8)), [(0.35, 0.86), (0.35, 0.8)]],
    "k": [[(0, 1), (0, 0)], [(0.5, X), (0.05, 0.28), (0.52, 0)]],
    "l": [[(0.2, 1), (0.2, 0)]],
    "m": [[(0, X), (0, 0)], cat((0.02, 0.4), arc(0.22, 0.4, 0.2, 0.2, 160, 0, 8), (0.42, 0)),
          cat((0.44, 0.4), arc(0.64, 0.4, 0.2, 0.2, 160, 0, 8), (0.84, 0))],
    "n": [[(0, X), (0, 0)], cat((0.02, 0.38), arc(0.28, 0.36, 0.26, 0.24, 160, 0, 8), (0.54, 0))],
    "o": [arc(0.3, 0.3, 0.3, 0.3, 90, 450, 18)],
    "p": [[(0, X), (0, -0.4)], arc(0.28, 0.3, 0.28, 0.3, 150, -195, 18)],
    "q": [arc(0.28, 0.3, 0.28, 0.3, 30, 375, 18), [(0.6, X), (0.6, -0.4)]],
    "r": [[(0, X), (0, 0)], cat((0.02, 0.4), arc(0.25, 0.4, 0.22, 0.2, 160, 30, 6))],
    "s": [cat(arc(0.25, 0.45, 0.2, 0.15, 20, 270, 10), arc(0.25, 0.15, 0.22, 0.15, 90, -160, 10))],
    "t": [[(0.2, 0.9), (0.2, 0.1), (0.3, 0), (0.45, 0)], [(0, X), (0.42, X)]],
    "u": [cat((0, X), (0, 0.25), arc(0.27, 0.25, 0.27, 0.25, 180, 360, 10), (0.54, X)), [(0.56, X), (0.56, 0)]],
    "v": [[(0, X), (0.3, 0), (0.6, X)]],
    "w": [[(0, X), (0.2, 0), (0.4, 0.45), (0.6, 0), (0.8, X)]],
    "x": [[(0, X), (0.55, 0)], [(0.55, X), (0, 0)]],
    "y": [[(0, X), (0.3, 0)], [(0.6, X), (0.3, 0), (0.15, -0.4)]],
    "z": [[(0, X), (0.55, X), (0, 0), (0.55, 0)]],
}


def world(p, width):
    return (round((p[0] - width / 2) * SCALE, 4), round(p[1] * SCALE + BASE_Y, 4))


def resample(points, step):
    """Points every `step` along the polyline, its two ends included."""
    out = [points[0]]
    carry = 0.0
    for a, b in zip(points, points[1:]):
        seg = math.dist(a, b)
        d = step - carry
        while d <= seg:
            t = d / seg
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            d += step
        carry = seg - (d - step)
    if math.dist(out[-1], points[-1]) > step * 0.3:
        out.append(points[-1])
    else:
        out[-1] = points[-1]
    return [(round(x, 4), round(y, 4)) for x, y in out]


def length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def at_fraction(points, f):
    want = length(points) * f
    for a, b in zip(points, points[1:]):
        seg = math.dist(a, b)
        if want <= seg and seg > 0:
            t = want / seg
            return (round(a[0] + (b[0] - a[0]) * t, 4), round(a[1] + (b[1] - a[1]) * t, 4))
        want -= seg
    return points[-1]


def pos(p, z=0.0):
    return {"position": [p[0], p[1], z]}


def line(name, pts, width, colour, order):
    return {"name": name, "components": [{"type": "LineRenderer", "fields": {
        "positions": [[p[0], p[1], 0.02] for p in pts], "useWorldSpace": False,
        "startWidth": width, "endWidth": width, "startColor": colour, "endColor": colour,
        "numCapVertices": 6, "numCornerVertices": 4, "sortingOrder": order}}]}


def mole(start, heading):
    return {
        "name": "Taupe", "tag": "Taupe",
        "transform": {"position": [start[0], start[1], -0.1], "rotation": [0, 0, heading]},
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.0, 1.0, 1.0]}},
            {"type": "AudioSource"},
            {"type": "Animator", "fields": {"controller": "anims/TracerMole"}},
            {"type": "taupeAni", "fields": {
                "anim": {"ref": "./Taupe", "component": "Animator"},
                "Circle": "Prefabs/Letters/TrailCircle",
                "CirclePos": {"ref": "./Taupe/CirclePos", "component": "Transform"},
                "LineRendererObj": "Prefabs/Letters/TrailSegment",
                "ObjectsHolder": {"ref": "./ObjectsHolder", "component": "Transform"},
                "turnLightOn": {"ref": "./Taupe/Light", "component": "SpriteRenderer"},
                "AudioFX": ["Audio/mole_dig", "Audio/mole_dive", "Audio/mole_finish"]}}],
        "children": [
            {"name": "Light", "transform": {"position": [0, 0, 0.02]}, "components": [{"type": "SpriteRenderer", "fields": {
                "shape": "circle", "size": [1.3, 1.3], "color": "#FFE9707F", "sortingOrder": 20}}]},
            {"name": "CirclePos", "transform": {"position": [0, -0.05, 0]}},
            {"name": "Body", "children": [
                {"name": "Fur", "components": [{"type": "SpriteRenderer", "fields": {
                    "shape": "circle", "size": [0.78, 0.86], "color": "#7A5641", "sortingOrder": 21}}]},
                {"name": "ClawLeft", "transform": {"position": [-0.36, 0.2, -0.01]}, "components": [{"type": "SpriteRenderer", "fields": {
                    "shape": "circle", "size": [0.26, 0.2], "color": "#F3C9B5", "sortingOrder": 22}}]},
                {"name": "ClawRight", "transform": {"position": [0.36, 0.2, -0.01]}, "components": [{"type": "SpriteRenderer", "fields": {
                    "shape": "circle", "size": [0.26, 0.2], "color": "#F3C9B5", "sortingOrder": 22}}]},
                {"name": "EyeLeft", "transform": {"position": [-0.14, 0.2, -0.01]}, "components": [{"type": "SpriteRenderer", "fields": {
                    "shape": "circle", "size": [0.1, 0.1], "color": "#1B1B1B", "sortingOrder": 23}}]},
                {"name": "EyeRight", "transform": {"position": [0.14, 0.2, -0.01]}, "components": [{"type": "SpriteRenderer", "fields": {
                    "shape": "circle", "size": [0.1, 0.1], "color": "#1B1B1B", "sortingOrder": 23}}]},
                {"name": "Snout", "transform": {"position": [0, 0.38, -0.01]}, "components": [{"type": "SpriteRenderer", "fields": {
                    "shape": "circle", "size": [0.2, 0.16], "color": "#E8859A", "sortingOrder": 24}}]}]}]}


def letter(key, strokes):
    xs = [p[0] for s in strokes for p in s]
    width = max(xs) + min(xs)
    ws = [[world(p, width) for p in s] for s in strokes]
    image = {"name": "Letter_image", "children": [line(f"Stroke{i + 1}", s, 0.62, "#8E5B3E", 2) for i, s in enumerate(ws)]}
    guide = {"name": "Letter_Points", "children": [line(f"Stroke{i + 1}", s, 0.7, "#F1DCC4", 1) for i, s in enumerate(ws)]}
    groups = []
    n = len(ws)
    for i, s in enumerate(ws):
        later = i > 0
        children = []
        for d in resample(s, DOT_STEP):
            children.append({"name": "dot", "transform": pos(d, 0.01), "components": [{"type": "SpriteRenderer", "fields": {
                "atlas": "Sprites/AtlasMoleGame", "spriteName": "dot_start" if not children else "dot", "sortingOrder": 5}}]})
        long_stroke = length(s) > 2.5
        worm_at = [0.35, 0.78] if long_stroke else [0.7]
        for k, f in enumerate(worm_at):
            comps = [{"type": "SpriteRenderer", "fields": {"emoji": "\U0001FAB1", "size": [0, 0.5], "sortingOrder": 8}},
                     {"type": "worm", "fields": {"miamPref": "Prefabs/Letters/Miam"}}]
            # A worm that wakes late on the strokes lit after the first: it is never the last of its stroke.
            if later and k == 0 and long_stroke:
                comps.append({"type": "SleepyWorm"})
            children.append({"name": "worm", "active": not later, "transform": pos(at_fraction(s, f), -0.05),
                             "components": comps})
        pts = resample(s, STEP)
        for j, p in enumerate(pts):
            last = j == len(pts) - 1
            node = {"name": "point", "tag": "GameArea", "active": not later, "transform": pos(p, 0)}
            if last and i == n - 1:
                node["name"] = "Finish"
            elif last:
                nxt = ws[i + 1][0]
                node["name"] = "hole"
                node["children"] = [{"name": "exit", "transform": {"position": [round(nxt[0] - p[0], 4), round(nxt[1] - p[1], 4), 0],
                                                                   "rotation": [0, 0, heading_of(ws[i + 1])]}},
                                    {"name": "mark", "components": [{"type": "SpriteRenderer", "fields": {
                                        "shape": "circle", "size": [0.34, 0.34], "color": "#5B3A29", "sortingOrder": 4}}]}]
            children.append(node)
        groups.append({"name": f"LetterPoints_{i + 1}", "children": children})
    return {
        "comment": f"Written by tools/tracing/make_letters.py from its stroke table: the letter {key}.",
        "name": ("Letter" if key.isupper() else "Letter_") + key,
        "children": [image, guide, {"name": "ObjectsHolder"}, mole(ws[0][0], heading_of(ws[0]))] + groups,
    }


def heading_of(stroke):
    """The mole faces along the start of its stroke, in steps of 22.5 degrees, like the traced mole."""
    a, b = stroke[0], stroke[1]
    deg = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) - 90
    return round(deg - math.fmod(deg, 22.5), 3)


SHARED = {
    "TrailSegment": {"name": "TrailSegment", "components": [
        {"type": "LineRenderer", "fields": {"startColor": "#5B3A29", "endColor": "#5B3A29", "numCapVertices": 4,
                                            "numCornerVertices": 3, "sortingOrder": 10}},
        {"type": "LineRendererPref", "fields": {"startWidth": 0.28, "endWidth": 0.28}}]},
    "TrailCircle": {"name": "TrailCircle", "components": [
        {"type": "SpriteRenderer", "fields": {"shape": "circle", "size": [5.6, 5.6], "color": "#5B3A29", "sortingOrder": 11}}]},
    "Miam": {"name": "Miam", "components": [
        {"type": "SpriteRenderer", "fields": {"emoji": "\U0001F60B", "size": [0, 1.6], "sortingOrder": 30}},
        {"type": "miam"}]},
}


def write(path, data):
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_text(text, encoding="utf-8")
    os.replace(tmp, path)


def trace(key, origin=(1.2, -12.0), view=(0.0, -12.0), speed=1.0):
    """The input-script lines that trace a letter faithfully: one "path" per
    stroke over the letter placed at `origin`, seen by the 1280 x 800
    camera (80 px a unit) centred on `view`; the mole is pressed where it stands."""
    strokes = STROKES[key]
    xs = [p[0] for s in strokes for p in s]
    width = max(xs) + min(xs)
    lines = []
    for i, s in enumerate(strokes):
        pts = [world(p, width) for p in s]
        px = [(round(640 + 80 * (x + origin[0] - view[0])), round(400 - 80 * (y + origin[1] - view[1]))) for x, y in pts]
        secs = max(1.0, round(length(pts) / speed, 1))
        if i:
            lines.append("wait 2.2   # the dive through the hole")
        lines.append("path " + " ".join(f"{x} {y}" for x, y in px) + f" {secs}")
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out")
    ap.add_argument("--stamp")
    ap.add_argument("--trace", help="print the input-script lines that trace this letter")
    args = ap.parse_args()
    if args.trace:
        print("\n".join(trace(args.trace)))
        return
    if not args.out:
        ap.error("--out is needed")
    out = Path(args.out) / "Prefabs" / "Letters"
    assert len(STROKES) == 52
    for key, strokes in STROKES.items():
        name = ("Letter" if key.isupper() else "Letter_") + key
        write(out / f"{name}.json", letter(key, strokes))
    for name, data in SHARED.items():
        write(out / f"{name}.json", data)
    if args.stamp:
        Path(args.stamp).write_text("ok\n")


if __name__ == "__main__":
    main()
