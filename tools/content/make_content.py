#!/usr/bin/env python3
"""Builds the game's word content from the hand-kept tables in this folder.

words.txt holds, per word, only what a teacher must decide: the spelling, the
written syllables and a picture. Everything the exercises read (initial,
vowels, sounds, the words' validity per exercise) is derived here from a
grapheme reading of the word, so that the same rule is applied to every word.
names.txt holds the first-name bank.

Writes:
  assets/WordData.xml            the word database
  assets/NameData.xml            the first-name bank
  assets/pictures/WordPictures.json   word -> emoji
  assets/voices/Words.json       voice script of words, syllables and names
  assets/DataFileGuest.xml       the guest child's profile
  assets/Texts/<family>/<code>.xml   the localised texts (from texts.json)

Run from the repository root: python3 tools/content/make_content.py
With --check it only verifies that the committed files are up to date.
"""
import json
import sys
import unicodedata
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent

# The lists the exercises are played with (the game's French settings).
EX2_LETTERS = "m,p,f,l,n,s,b,t,c,g,d,v,j,r,z".split(",")
EX3_VOWELS = "a,i,é,o,u,e".split(",")
EX4_SOUNDS_DISPLAY = "ette,eau,on,ch,age,ou,ine,eur,an,et,ier,ille,in,oi,elle,ai".split(",")
EX5_SYLLABS = {
    g.split(":")[0]: g.split(":")[1].split(",")
    for g in "p:pa,pi,po,pé;m:ma,mi,mo,mu;c:ca,co,cu;l:la,lé,lo,lu;n:na,ni,no,nu;r:ra,ri,ro,re;s:sa,si,so,su;g:ga,go,gu;f:fa,fo,fi,fu;b:ba,bé,bi,bo;v:vé,va,vi,vo;d:da,di,do,dé;z:zé,za,zo,zi;ch:che,cha,ché,chi;t:ta,té,ti,to".split(";")
}
EX6_LETTERS = "b,d,f,l,m,n,p,r,s,t,v".split(",")
EX6_VOWELS = "a,é,i,o,u".split(",")

VOWEL_LETTERS = set("aeiouyéèêëàâîïôûüœ")

# Words whose "ill" is read /il/, whose "ch" is read /k/, or whose final "er"
# is read /ɛʁ/: the spelling alone does not tell.
ILL_AS_L = {"village", "ville", "mille", "tranquille"}
CH_AS_K = {"orchestre", "chorale", "écho", "chœur", "chloé"}
ER_AS_AIR = {"mer", "ver", "fer", "hiver", "cher", "super", "hamster", "cancer"}


class G:
    """One grapheme: its letters, its sound class and where it starts."""

    def __init__(self, text, sound, pos):
        self.text, self.sound, self.pos = text, sound, pos

    def __repr__(self):
        return f"{self.text}/{self.sound}"


def is_vowel(ch):
    return ch in VOWEL_LETTERS


def graphemes(word, syllables):
    """Reads the word into graphemes. Sound classes: a i é o u ə ɛ (oral vowels),
    mute, AN ON IN UN OI OU EU O (the other vowel sounds), J (glide), and
    consonants as their sound (k s z ʒ g ʃ f ɲ ...)."""
    w = word
    n = len(w)
    # Syllable of every letter, to tell an open "e" (ends its syllable) from a closed one.
    syl_end = set()
    pos = 0
    for s in syllables:
        pos += len(s)
        syl_end.add(pos)
    last_syl_start = n - len(syllables[-1]) if syllables else 0
    out = []
    i = 0

    def at(k):
        return w[k] if 0 <= k < n else ""

    def nasal_ok(k):
        # a nasal vowel when n/m at k is followed by a consonant or the end
        nxt = at(k + 1)
        return nxt == "" or (not is_vowel(nxt) and nxt not in "nmh")

    while i < n:
        c = w[i]
        rest = w[i:]
        if rest.startswith("eau"):
            out.append(G("eau", "O", i)); i += 3; continue
        if rest.startswith("ill") and out and out[-1].sound in ("a", "ɛ", "OU", "EU", "u") and word not in ILL_AS_L:
            out.append(G("ill", "J", i)); i += 3; continue
        if rest.startswith("il") and out and out[-1].text in ("a", "ei", "eu", "ou", "œu", "ue") and i + 2 == n:
            out.append(G("il", "J", i)); i += 2; continue
        if rest.startswith("ll") and out and out[-1].text == "i" and out[-1].sound == "i" and word not in ILL_AS_L:
            out.append(G("ll", "J", i)); i += 2; continue
        if rest.startswith("oin") and nasal_ok(i + 2):
            out.append(G("oin", "WIN", i)); i += 3; continue
        if rest.startswith(("oi", "oî", "oy")):
            out.append(G(rest[:2], "OI", i)); i += 2; continue
        if rest.startswith(("ou", "où", "oû")):
            out.append(G(rest[:2], "OU", i)); i += 2; continue
        if rest.startswith("eil") and (i + 3 == n or at(i + 3) == "l"):
            # soleil, abeille: the vowel, then the glide
            out.append(G("e", "ɛ", i)); i += 1
            k = 3 if at(i + 2) == "l" else 2
            out.append(G(w[i:i + k], "J", i)); i += k; continue
        if rest.startswith("ey") and i + 2 == n:
            out.append(G("ey", "ɛ", i)); i += 2; continue
        if rest.startswith("ed") and i + 2 == n and at(i - 1) == "i":
            out.append(G("ed", "é", i)); i += 2; continue
        if rest.startswith(("ain", "aim", "ein", "eim")) and nasal_ok(i + 2):
            out.append(G(rest[:3], "IN", i)); i += 3; continue
        if rest.startswith(("ai", "aî", "ei")):
            if rest.startswith("ai") and (w[i + 2:] == "l" or w[i + 2:i + 4] == "ll"):
                out.append(G("a", "a", i)); i += 1; continue
            out.append(G(rest[:2], "ɛ", i)); i += 2; continue
        if rest.startswith("au"):
            out.append(G("au", "O", i)); i += 2; continue
        if rest.startswith(("eu", "œu")):
            out.append(G(rest[:2], "EU", i)); i += 2; continue
        if rest.startswith("œ"):
            out.append(G("œ", "EU", i)); i += 1; continue
        if c == "e" and at(i - 1) == "i" and at(i + 1) == "n" and nasal_ok(i + 1):
            out.append(G("en", "IN", i)); i += 2; continue
        if rest[:2] in ("an", "am", "en", "em") and nasal_ok(i + 1):
            out.append(G(rest[:2], "AN", i)); i += 2; continue
        if rest[:2] in ("on", "om") and nasal_ok(i + 1):
            out.append(G(rest[:2], "ON", i)); i += 2; continue
        if rest[:2] in ("in", "im", "yn", "ym") and nasal_ok(i + 1):
            out.append(G(rest[:2], "IN", i)); i += 2; continue
        if rest[:2] in ("un", "um") and nasal_ok(i + 1):
            out.append(G(rest[:2], "IN", i)); i += 2; continue
        if c == "e":
            after = w[i + 1:]
            if after in ("r", "rs") and i > 0 and word not in ER_AS_AIR and len(word) > 3:
                out.append(G("e" + after, "é", i)); i = n; continue
            if after in ("z",):
                out.append(G("ez", "é", i)); i = n; continue
            if after in ("t", "ts") and i > 0:
                out.append(G("e" + after, "ɛ", i)); i = n; continue
            if after in ("", "s", "nt") and i > 0:
                out.append(G("e" + after, "mute", i)); i = n; continue
            if (i + 1) in syl_end:
                # An "e" that ends its written syllable: mute in the last one, /ə/ before.
                out.append(G("e", "mute" if i >= last_syl_start else "ə", i)); i += 1; continue
            out.append(G("e", "ɛ", i)); i += 1; continue
        if c in "èêë":
            out.append(G(c, "ɛ", i)); i += 1; continue
        if c == "é":
            out.append(G(c, "é", i)); i += 1; continue
        if c in "aàâ":
            out.append(G(c, "a", i)); i += 1; continue
        if c in "iîïy":
            if c == "y" and is_vowel(at(i - 1)) and is_vowel(at(i + 1)):
                out.append(G(c, "J", i)); i += 1; continue
            if (c == "i" and is_vowel(at(i + 1)) and (i + 1) not in syl_end and i > 0 and not is_vowel(at(i - 1))
                    and w[i + 1:] not in ("e", "es")):
                # pied, panier, chien: an "i" before a vowel of the same syllable is a
                # glide; before a final mute "e" (mamie) it is the vowel
                out.append(G(c, "J", i)); i += 1; continue
            out.append(G(c, "i", i)); i += 1; continue
        if c in "oô":
            out.append(G(c, "o", i)); i += 1; continue
        if c in "uûü":
            out.append(G(c, "u", i)); i += 1; continue
        # consonants
        if rest.startswith("ch"):
            out.append(G("ch", "k" if word in CH_AS_K else "ʃ", i)); i += 2; continue
        if rest.startswith("ph"):
            out.append(G("ph", "f", i)); i += 2; continue
        if rest.startswith("gn"):
            out.append(G("gn", "ɲ", i)); i += 2; continue
        if rest.startswith("qu"):
            out.append(G("qu", "k", i)); i += 2; continue
        if rest.startswith("gu") and at(i + 2) in ("e", "i", "é", "è", "ê"):
            out.append(G("gu", "g", i)); i += 2; continue
        if rest.startswith("ge") and at(i + 2) in ("a", "o") and at(i + 3) != "u":
            out.append(G("ge", "ʒ", i)); i += 2; continue
        if c == "c":
            out.append(G("c", "s" if at(i + 1) in ("e", "i", "y", "é", "è", "ê") else "k", i)); i += 1; continue
        if c == "ç":
            out.append(G("ç", "s", i)); i += 1; continue
        if c == "g":
            out.append(G("g", "ʒ" if at(i + 1) in ("e", "i", "y", "é", "è", "ê") else "g", i)); i += 1; continue
        if c == "s":
            if at(i + 1) == "s":
                out.append(G("ss", "s", i)); i += 2; continue
            between = i > 0 and is_vowel(at(i - 1)) and is_vowel(at(i + 1))
            out.append(G("s", "z" if between else "s", i)); i += 1; continue
        if c == "h":
            out.append(G("h", "mute", i)); i += 1; continue
        out.append(G(c, c, i)); i += 1
    return out


def derive(word, syllables):
    gs = graphemes(word, syllables)
    vowels = []
    for g in gs:
        v = None
        if g.text in ("a", "i", "é", "o", "u") and g.sound == g.text:
            v = g.text
        elif g.text == "e" and g.sound == "ə":
            v = "e"
        if v and v not in vowels:
            vowels.append(v)
    heard = {g.sound for g in gs}
    other_spelling = {
        "a": any(g.sound == "a" and g.text != "a" for g in gs) or "OI" in heard,
        "i": any(g.sound == "i" and g.text != "i" for g in gs),
        "é": any(g.sound == "é" and g.text != "é" for g in gs),
        "o": "O" in heard or any(g.sound == "o" and g.text != "o" for g in gs),
        "u": any(g.sound == "u" and g.text != "u" for g in gs),
        "e": False,
    }
    banned_vowels = [v for v in EX3_VOWELS if v not in vowels and (v in word or other_spelling[v])]

    sounds = []

    def has_g(text, sound=None):
        return any(g.text == text and (sound is None or g.sound == sound) for g in gs)

    end = word[:-1] if word.endswith("s") else word
    present = {
        "ette": "ette" in word,
        "eau": has_g("eau"),
        "on": has_g("on", "ON"),
        "ch": has_g("ch", "ʃ"),
        "age": end.endswith("age"),
        "ou": any(g.sound == "OU" for g in gs),
        "ine": end.endswith("ine") and not end.endswith(("oine", "aine", "eine")),
        "eur": "eur" in word and not "eure" in word[-4:] and any(g.text == "eu" for g in gs),
        "an": has_g("an", "AN"),
        "et": any(g.text in ("et", "ets") and g.sound == "ɛ" for g in gs),
        "ier": any(g.text in ("er", "ers") and g.sound == "é" for g in gs) and end.endswith("ier"),
        "ille": any(g.text == "ll" and g.sound == "J" for g in gs) and end.endswith("ille"),
        "in": has_g("in", "IN"),
        "oi": has_g("oi", "OI"),
        "elle": "elle" in word,
        "ai": has_g("ai", "ɛ"),
    }
    # Same sound written another way: the word must not stand for "lacking" it.
    alike = {
        "on": has_g("om", "ON"),
        "an": any(g.sound == "AN" and g.text != "an" for g in gs),
        "in": any(g.sound in ("IN", "WIN") and g.text != "in" for g in gs),
        "eau": any(g.sound in ("O", "o") and g.text != "eau" for g in gs),
        "ou": any(g.sound == "OU" and g.text != "ou" for g in gs),
        "oi": any(g.sound in ("OI", "WIN") and g.text != "oi" for g in gs),
        "ai": any(g.sound == "ɛ" and g.text != "ai" for g in gs),
        "et": any(g.sound == "ɛ" for g in gs),
        "ier": "ié" in word or "iè" in word or ("ier" in word and not present["ier"]),
        "eur": any(g.sound == "EU" for g in gs),
        "ille": any(g.sound == "J" for g in gs),
        "ch": "sh" in word or word in CH_AS_K,
        "ette": False, "elle": False, "age": "âge" in word, "ine": False,
    }
    for s in EX4_SOUNDS_DISPLAY:
        if present[s]:
            sounds.append(s)
    banned_sounds = [s for s in EX4_SOUNDS_DISPLAY if s not in sounds and (s in word or alike[s])]

    start = "ch" if word.startswith("ch") else word[0]
    first = gs[0]
    canonical = {"c": "k", "g": "g", "s": "s"}
    initial_as_taught = first.text == start and first.sound == canonical.get(start, start) or (start in "mpflnbtdvjrz" and first.text == start)
    ex2 = start in EX2_LETTERS and initial_as_taught
    ex3 = bool(vowels)
    ex4 = bool(sounds)
    ex5 = (len(syllables) == 2 and start in EX5_SYLLABS and syllables[0] in EX5_SYLLABS[start]
           and not (syllables[1].endswith(("e", "es")) and not syllables[1].endswith(("ée", "ées"))))
    second = gs[1] if len(gs) > 1 else None
    ex6 = (start in EX6_LETTERS and first.text == start and second is not None
           and second.text in EX6_VOWELS and second.sound == second.text and len(word) > 1 and word[1] in EX6_VOWELS)
    return {
        "start": start, "ex": [True, ex2, ex3, ex4, ex5, ex6],
        "vowels": vowels, "bannedVowels": banned_vowels,
        "sounds": sounds, "bannedSounds": banned_sounds, "graphemes": gs,
    }


def read_table(path, columns):
    rows = []
    for lineno, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        if len(parts) != columns:
            sys.exit(f"{path.name}:{lineno}: expected {columns} columns: {line}")
        rows.append((lineno, parts))
    return rows


def nfc(s):
    return unicodedata.normalize("NFC", s)


def load_words():
    words, seen = [], set()
    for lineno, (word, syl, emoji) in read_table(HERE / "words.txt", 3):
        word, syl = nfc(word), nfc(syl)
        syllables = syl.split("-")
        if "".join(syllables) != word:
            sys.exit(f"words.txt:{lineno}: syllables {syl} do not spell {word}")
        if word in seen:
            sys.exit(f"words.txt:{lineno}: {word} is listed twice")
        seen.add(word)
        words.append((word, syllables, None if emoji == "-" else emoji))
    return words


def load_names():
    names, seen = [], set()
    for lineno, (name, gender, syl) in read_table(HERE / "names.txt", 3):
        name = nfc(name)
        if gender not in ("M", "F", "MF"):
            sys.exit(f"names.txt:{lineno}: gender must be M, F or MF")
        if name in seen:
            sys.exit(f"names.txt:{lineno}: {name} is listed twice")
        syllables = syl.split("-")
        if "".join(syllables).lower() != name.lower():
            sys.exit(f"names.txt:{lineno}: syllables {syl} do not spell {name}")
        seen.add(name)
        names.append((name, gender, syllables))
    return names


def xml_list(tag, items, indent):
    if not items:
        return f"{indent}<{tag} />\n"
    inner = "".join(f"{indent}  <item>{escape(x)}</item>\n" for x in items)
    return f"{indent}<{tag}>\n{inner}{indent}</{tag}>\n"


def b(x):
    return "true" if x else "false"


def word_item(word, syllables, d, illustrated, first_name, tag="item", depth=2):
    ind = "  " * (depth + 1)
    s = f"{'  ' * depth}<{tag}>\n"
    s += f"{ind}<word>{escape(word)}</word>\n"
    s += f"{ind}<from>{'firstname' if first_name else 'database'}</from>\n"
    s += f"{ind}<firstName>{b(first_name)}</firstName>\n"
    s += f"{ind}<illustrated>{b(illustrated)}</illustrated>\n"
    s += f"{ind}<start>{escape(d['start'])}</start>\n"
    for k in range(6):
        s += f"{ind}<ex{k + 1}>{b(d['ex'][k])}</ex{k + 1}>\n"
    s += f"{ind}<fn>false</fn>\n"
    for k in range(6):
        s += f"{ind}<fEx{k + 1}>false</fEx{k + 1}>\n"
    s += xml_list("vowels", d["vowels"], ind)
    s += xml_list("bannedVowels", d["bannedVowels"], ind)
    s += xml_list("syllabs", syllables, ind)
    # A syllable's clip is named by the syllable in lower case, so a first
    # name's "Pi" is said by the same clip as the "pi" of "tipi".
    s += xml_list("audioSyllabs", [x.lower() for x in syllables], ind)
    s += xml_list("sounds", d["sounds"], ind)
    s += xml_list("bannedSounds", d["bannedSounds"], ind)
    s += f"{ind}<ts>0</ts>\n"
    s += f"{'  ' * depth}</{tag}>\n"
    return s


# The guest child plays with a small box of everyday words.
GUEST_NAME = "Pilo"
GUEST_WORDS = ["papa", "maman", "moto", "melon", "lapin", "lune", "bateau", "ballon", "chat", "chapeau"]


def guest_profile(records):
    st = "    "
    box = "".join(word_item(w, records[w][0], records[w][1], records[w][2], False, "WordData", 3) for w in GUEST_WORDS)
    return ('<?xml version="1.0" encoding="utf-8"?>\n<KidData>\n'
            f"  <Firstname>{GUEST_NAME}</Firstname>\n"
            "  <flagSend>STATE_NONE</flagSend>\n"
            "  <state>\n"
            f"{st}<WordBoughtList>\n{st}  <WordBoughtList />\n{st}</WordBoughtList>\n"
            f"{st}<RewardGold>1</RewardGold>\n"
            f"{st}<hasBoughtName>false</hasBoughtName>\n"
            f"{st}<MenuDaDTutorialPlayed>0</MenuDaDTutorialPlayed>\n"
            f"{st}<exercise1DaDTutorialPlayed>0</exercise1DaDTutorialPlayed>\n"
            f"{st}<Exercise2State>\n{st}  <LettersPlayed />\n{st}</Exercise2State>\n"
            f"{st}<Exercise3State>\n{st}  <LettersPlayed />\n{st}</Exercise3State>\n"
            f"{st}<Exercise4State>\n{st}  <LettersPlayed />\n{st}</Exercise4State>\n"
            f"{st}<LettersAlreadyDrawn />\n"
            f"{st}<SentencesPlayedG7 />\n"
            f"{st}<SelectedDifficulty>0</SelectedDifficulty>\n"
            f"{st}<totalTime>0</totalTime>\n"
            f"{st}<lastSessionTime>0</lastSessionTime>\n"
            f"{st}<lastSessionDate>0001-01-01T00:00:00</lastSessionDate>\n"
            f"{st}<WordBox>\n{box}{st}</WordBox>\n"
            f"{st}<LetterBox />\n"
            "  </state>\n"
            "  <FlagUpdate>STATE_NONE</FlagUpdate>\n"
            "</KidData>\n")


# Words, then the first names (played in exercise 1 only), and every file made from them.
def build():
    words = load_words()
    names = load_names()
    out = {}
    xml = '<?xml version="1.0" encoding="utf-8"?>\n<WordDB>\n  <words>\n'
    pictures = {}
    voices = {}
    records = {}
    for word, syllables, emoji in words:
        d = derive(word, syllables)
        records[word] = (syllables, d, emoji is not None)
        xml += word_item(word, syllables, d, emoji is not None, False)
        if emoji:
            pictures[word] = emoji
        voices[word] = {"fr": word}
        for s in syllables:
            voices.setdefault(s, {"fr": syllable_voice(s)})
        # Exercise 6 says a word's beginning (its first two letters) even
        # where it is no syllable of the word, as the "vu" of "vue".
        if d["ex"][5] and len(word) >= 2:
            voices.setdefault(word[:2], {"fr": syllable_voice(word[:2])})
    for group in EX5_SYLLABS.values():
        for s in group:
            voices.setdefault(s, {"fr": syllable_voice(s)})
    for name, gender, syllables in names:
        d = derive(name.lower(), [s.lower() for s in syllables])
        d["start"] = "ch" if d["graphemes"][0].sound == "ʃ" else name[0].lower()
        d["ex"] = [True, False, False, False, False, False]
        xml += word_item(name, syllables, d, False, True)
        voices[name] = {"fr": name}
        for s in syllables:
            voices.setdefault(s.lower(), {"fr": syllable_voice(s.lower())})
    # Letters and sounds have hand-written scripts; a syllable spelt like one
    # is said like it.
    for key, said in SAID_AS.items():
        if key in voices:
            voices[key]["fr"] = said
    for f in ("Letters.json", "Sounds.json"):
        for key in json.loads((ROOT / "assets/voices" / f).read_text(encoding="utf-8"))["voices"]:
            voices.pop(key, None)
    xml += "  </words>\n</WordDB>\n"
    out["assets/WordData.xml"] = xml

    nx = '<?xml version="1.0" encoding="utf-8"?>\n<NameBank>\n  <Names>\n'
    for name, gender, _ in names:
        g = {"M": "M", "F": "F", "MF": "MF"}[gender]
        nx += f'    <Name Key="{escape(name)}">\n      <Gender>{g}</Gender>\n      <AudioName>{escape(name)}</AudioName>\n    </Name>\n'
    nx += "  </Names>\n</NameBank>\n"
    out["assets/NameData.xml"] = nx
    out["assets/DataFileGuest.xml"] = guest_profile(records)
    out.update(text_assets())
    check_emoji_font(list(pictures.items()) + list(OTHERS.items()) + list(CHARACTERS.items()))
    # A picture of its own section never marks a database word illustrated.
    for name in list(OTHERS) + list(CHARACTERS):
        if name in records or any(n == name for n, _, _ in names):
            sys.exit(f"the picture {name} of the others or characters is also a word of the database")
    out["assets/pictures/WordPictures.json"] = json.dumps(
        {"pictures": pictures, "others": OTHERS, "characters": CHARACTERS},
        ensure_ascii=False, indent=1, sort_keys=True) + "\n"
    out["assets/voices/Words.json"] = json.dumps({"voices": voices}, ensure_ascii=False, indent=1, sort_keys=True) + "\n"
    return out


def text_assets():
    """The localised texts: one file per text family and language code. A
    language lacking a key gets no entry, so the French text shows."""
    table = json.loads((HERE / "texts.json").read_text(encoding="utf-8"))
    out = {}
    for family, keys in table["files"].items():
        for code in table["languages"]:
            x = '<?xml version="1.0" encoding="utf-8"?>\n<LanguageData>\n'
            for key, texts in keys.items():
                if "fr" not in texts or "en" not in texts:
                    sys.exit(f"texts.json: {key} needs French and English")
                if code in texts:
                    x += f'  <ValuesData Key="{escape(key)}">{escape(texts[code])}</ValuesData>\n'
            x += "</LanguageData>\n"
            out[f"assets/Texts/{family}/{code}.xml"] = x
    return out


# Spellings the French voice reads as English or spells out, written the way
# they are said.
SAID_AS = {
    "Agathe": "Agate", "Arthur": "Artur", "Ethan": "Étane", "Lenny": "Léni", "Lily": "Lili",
    "Mathias": "Matias", "Mathilde": "Matilde", "Mathis": "Matisse", "Maëlys": "Maélis",
    "Mohamed": "Moamède", "Nathan": "Natan", "Noah": "Noa", "Noam": "Noame", "Romy": "Romi",
    "Soan": "Soane", "igloo": "iglou", "do": "dos", "gloo": "glou", "his": "isse", "let": "lait",
    "â": "a", "î": "i", "ïs": "isse",
}


# Things the store, the word bank and the parents' pages show that are no word
# of the database (a first name is shown with a boy or a girl).
OTHERS = {"boy": "👦", "girl": "👧", "coin": "🪙", "mailbox": "📫", "book": "📖", "microphone": "🎤", "star": "⭐",
          "default_boy": "👦", "default_girl": "👧",
          # Example words of the word bank's left page that the database lacks.
          "jardinier": "🧑‍🌾", "magicien": "🧙", "yoyo": "🪀"}
# The garden's characters that have an emoji of their own (the mole has none).
CHARACTERS = {"squirrel": "🐿️", "beaver": "🦫", "bird": "🐦", "caterpillar": "🐛", "worm": "🪱",
              "kangaroo": "🦘"}
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"


def check_emoji_font(pictures):
    """Every picture must be drawable: each code point (but the emoji
    presentation selector) must be in the emoji font, when it is installed."""
    import shutil
    import subprocess
    if not Path(EMOJI_FONT).exists() or not shutil.which("fc-query"):
        return
    charset = subprocess.run(["fc-query", "--format=%{charset}", EMOJI_FONT],
                             capture_output=True, text=True, check=True).stdout.split()
    have = set()
    for r in charset:
        a, _, b = r.partition("-")
        have.update(range(int(a, 16), int(b or a, 16) + 1))
    for name, emoji in pictures:
        missing = [f"U+{ord(c):04X}" for c in emoji if ord(c) not in have and ord(c) != 0xFE0F]
        if missing:
            sys.exit(f"the emoji font cannot draw the picture of {name}: {' '.join(missing)}")


def syllable_voice(s):
    # A syllable is said as the syllable of a word, not spelt: a final "e"
    # is the /ə/ of "le", which the voice reads best written "eu".
    # After a vowel the "e" is not heard at all (the "rie" of "mairie").
    if s.endswith("e") and len(s) > 1 and not s.endswith("ée"):
        if s[-2] in VOWEL_LETTERS:
            return s[:-1]
        return s[:-1] + "eu"
    return s


def main():
    out = build()
    check = "--check" in sys.argv
    stale = []
    for rel, text in out.items():
        p = ROOT / rel
        if check:
            if not p.exists() or p.read_text(encoding="utf-8") != text:
                stale.append(rel)
        else:
            p.parent.mkdir(parents=True, exist_ok=True)
            p.write_text(text, encoding="utf-8")
    if "--dump" in sys.argv:
        for word, syllables, emoji in load_words():
            d = derive(word, syllables)
            flags = "".join(str(k + 1) if d["ex"][k] else "." for k in range(6))
            print(f"{word:14} {d['start']:3} {flags} v={','.join(d['vowels']):10} bv={','.join(d['bannedVowels']):8} "
                  f"s={','.join(d['sounds']):12} bs={','.join(d['bannedSounds']):14} {d['graphemes']}")
    if stale:
        sys.exit("out of date, run tools/content/make_content.py: " + ", ".join(stale))


if __name__ == "__main__":
    main()
