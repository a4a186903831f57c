#!/usr/bin/env python3
"""Makes the game's sound effects from the effect scripts in assets/effects/.

An effect script is a JSON file {"effects": {clip key: "sox effects"}}. Each
clip is made by sox from silence ("sox -n -r 44100 -c 1 -b 16 <key>.wav" and
the effects, split at white space and passed as arguments, never through a
shell) and written as <out>/<key>.wav, where the asset index finds it under
the key itself.

Usage: make_effects.py --scripts assets/effects --out <generated assets dir> [--stamp FILE]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path


def clip_key_ok(key):
    """A key may name folders ("Audio/pop"): every segment must be a plain
    name, so that no key reaches outside the output folder."""
    if not key or "\\" in key or "\0" in key:
        return False
    return all(seg and seg not in (".", "..") and not seg.startswith(".") for seg in key.split("/"))


def load_scripts(folder):
    effects = {}
    for path in sorted(Path(folder).glob("*.json")):
        data = json.loads(path.read_text(encoding="utf-8"))
        for key, recipe in data.get("effects", {}).items():
            key = unicodedata.normalize("NFC", key)
            if not clip_key_ok(key):
                sys.exit(f"make_effects: {path.name}: clip key {key!r} cannot name a file")
            if not isinstance(recipe, str) or not recipe.split():
                sys.exit(f"make_effects: {path.name}: {key}: the effects must be a non-empty text")
            if key in effects and effects[key] != recipe:
                sys.exit(f"make_effects: {key} is given two recipes")
            effects[key] = recipe
    return effects


def make(key, recipe, out):
    target = out / f"{key}.wav"
    target.parent.mkdir(parents=True, exist_ok=True)
    fd, tmp = tempfile.mkstemp(suffix=".wav", dir=target.parent)
    os.close(fd)
    try:
        cmd = ["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", tmp] + recipe.split()
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"make_effects: {key}: sox failed: {done.stderr.strip()}")
        os.chmod(tmp, 0o644)
        # Written under a temporary name and renamed: a half-made clip is never seen.
        os.replace(tmp, target)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--scripts", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    effects = load_scripts(args.scripts)
    for key, recipe in sorted(effects.items()):
        make(key, recipe, out)
    if args.stamp:
        Path(args.stamp).write_text(f"{len(effects)} effects\n", encoding="utf-8")
    print(f"make_effects: {len(effects)} effects")


if __name__ == "__main__":
    main()
