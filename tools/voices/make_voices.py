#!/usr/bin/env python3
"""Makes the game's voice clips from the voice scripts in assets/voices/.

It also writes <out>/VoiceClips.txt, one French clip key per line.

A voice script is a JSON file {"voices": {clip key: {language code: text}}}.
The French clip of a key is written as <out>/<key>.wav, where the asset index
finds it under the key itself; a clip of another language goes to
<out>/voices/<code>/<key>.wav so that it never hides the French one.

Each clip is spoken by espeak-ng and converted by sox to 16-bit PCM mono at
44100 Hz. Clips are kept in the cache folder (outside the asset folder, so the
asset index never sees it) under a hash of the voice, the text and the
conversion, so a rebuild only speaks what changed.

Usage: make_voices.py --scripts assets/voices --out <generated assets dir>
                      --cache <cache dir> [--jobs N] [--stamp FILE]
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# espeak-ng voice per language code of the game's slots ("hi" is the twelfth slot).
VOICES = {"fr": "fr-fr", "en": "en-gb", "es": "es", "it": "it", "pt": "pt", "de": "de", "ru": "ru",
          "zh": "cmn", "ko": "ko", "ja": "ja", "th": "th", "hi": "hi"}
# Changing how clips are made must change every cache name.
RECIPE = "espeak-ng -s 140 | sox rate 44100 channels 1 bits 16 norm -1 v2"
MANIFEST = ".voices-manifest"


def clip_key_ok(key):
    """A key may name folders ("Audio/Letters/real_b"): every segment must be a
    plain name, so that no key reaches outside the output folder."""
    if not key or "\\" in key or "\0" in key:
        return False
    return all(seg and seg not in (".", "..") and not seg.startswith(".") for seg in key.split("/"))


def load_scripts(folder):
    clips = {}
    for path in sorted(Path(folder).glob("*.json")):
        data = json.loads(path.read_text(encoding="utf-8"))
        for key, texts in data.get("voices", {}).items():
            key = unicodedata.normalize("NFC", key)
            if not clip_key_ok(key):
                sys.exit(f"make_voices: {path.name}: clip key {key!r} cannot name a file")
            for lang, text in texts.items():
                if lang not in VOICES:
                    sys.exit(f"make_voices: {path.name}: {key}: unknown language {lang}")
                if (key, lang) in clips and clips[(key, lang)][0] != text:
                    sys.exit(f"make_voices: {key} ({lang}) is given two texts ({clips[(key, lang)][1]} and {path.name})")
                clips[(key, lang)] = (text, path.name)
    return clips


def target(out, key, lang):
    return out / (f"{key}.wav" if lang == "fr" else f"voices/{lang}/{key}.wav")


def cache_name(lang, text):
    h = hashlib.sha256(f"{RECIPE}\n{VOICES[lang]}\n{text}".encode("utf-8")).hexdigest()[:32]
    return f"{h}.wav"


def speak(espeak, sox, lang, text, dest):
    with tempfile.TemporaryDirectory() as tmp:
        raw = Path(tmp) / "raw.wav"
        conv = Path(tmp) / "clip.wav"
        # The text goes as one argument after "--", never through a shell.
        subprocess.run([espeak, "-v", VOICES[lang], "-s", "140", "-w", str(raw), "--", text],
                       check=True, capture_output=True)
        subprocess.run([sox, str(raw), "-b", "16", "-c", "1", "-e", "signed-integer", str(conv),
                        "rate", "44100", "norm", "-1"], check=True, capture_output=True)
        shutil.move(str(conv), str(dest))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--scripts", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--cache", required=True)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--stamp")
    args = ap.parse_args()

    espeak, sox = shutil.which("espeak-ng"), shutil.which("sox")
    if not espeak or not sox:
        print("make_voices: warning: espeak-ng or sox is missing; no voice clips are made "
              "(install them with tools/install-deps.sh)", file=sys.stderr)
        return 0

    out = Path(args.out)
    cache = Path(args.cache)
    cache.mkdir(parents=True, exist_ok=True)
    clips = load_scripts(args.scripts)

    todo = {}
    for (key, lang), (text, _) in clips.items():
        name = cache_name(lang, text)
        if not (cache / name).exists():
            todo[name] = (lang, text)

    failures = []

    def work(item):
        name, (lang, text) = item
        part = cache / (name + ".part")
        try:
            speak(espeak, sox, lang, text, part)
            os.replace(part, cache / name)
        except (subprocess.CalledProcessError, OSError) as e:
            failures.append(f"{lang} {text!r}: {e}")
            part.unlink(missing_ok=True)

    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(work, todo.items()))
    if failures:
        for f in failures:
            print("make_voices: failed: " + f, file=sys.stderr)
        return 1

    # Place every clip under its key; drop the clips of keys no script names any more.
    made = set()
    for (key, lang), (text, _) in clips.items():
        dest = target(out, key, lang)
        dest.parent.mkdir(parents=True, exist_ok=True)
        src = cache / cache_name(lang, text)
        rel = str(dest.relative_to(out))
        made.add(rel)
        if dest.exists() and dest.stat().st_size == src.stat().st_size and \
                dest.read_bytes() == src.read_bytes():
            continue
        tmp = dest.with_name(dest.name + ".tmp")
        shutil.copyfile(src, tmp)
        os.replace(tmp, dest)
    manifest = cache / MANIFEST
    if manifest.exists():
        for rel in manifest.read_text(encoding="utf-8").splitlines():
            if rel and rel not in made:
                (out / rel).unlink(missing_ok=True)
    manifest.write_text("\n".join(sorted(made)) + "\n", encoding="utf-8")
    # The list of the clips made, a text asset of its own: it tells the game's
    # checks that the voices were built and which keys they answer to.
    keys = sorted(key for key, lang in clips if lang == "fr")
    listing = out / "VoiceClips.txt"
    tmp = listing.with_name(listing.name + ".tmp")
    tmp.write_text("\n".join(keys) + "\n", encoding="utf-8")
    os.replace(tmp, listing)
    print(f"make_voices: {len(made)} clips ({len(todo)} spoken now)")
    if args.stamp:
        Path(args.stamp).write_text("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
