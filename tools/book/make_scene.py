#!/usr/bin/env python3
"""Writes the sentence book: the scene "SceneSentenceBook" with its thirty
sentences (assets/scenes/SceneSentenceBook.json), the page, picture and
sparkle templates (assets/Prefabs/Book/) and the voice script of the
instructions, the praise and every sentence's recording
(assets/voices/Book.json). The files it writes are kept in the repository;
run it again after a change.

Usage: python3 tools/book/make_scene.py   (from the repository's root)

A page lies at the world origin, scaled by K; in its own units the camera
"SceneryOrthoCamera" sees x -3.2..3.2, y -2..2 (the scene's other objects are
scaled alike). The scale lets a sentence take most of the sheet's width: the
page shrinks a text that is wider than 3.3 world units. The sheet spans
x -3..3, y -1.95..0.85 and turns about its left edge. The scene's backdrop draws below every page and the beaver
above. Inside a page, sorting orders 0 to 19 layer the sheet, the
illustration, the words and the buttons; the page adds its own step so that a
later page covers an earlier one even while it turns. In a sentence the illustration fills x -2.25..2.45,
y -1.25..0.75: backdrop bands, decor, the slots of the words to find.
"""
import json

def sr(**f): return {"type": "SpriteRenderer", "fields": f}
def obj(name, pos=None, comps=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if pos is not None: o["transform"] = pos if isinstance(pos, dict) else {"position": pos}
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o
def dump(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")

SPARKLES = "Prefabs/Book/Sparkles"
K = 0.68
def scaled(v): return [round(x * K, 4) for x in v]

# ---- the sentences -------------------------------------------------------
# (inventory, key, text, backdrop, decor, words, animations)
#   decor: (emoji, x, y, size[, animation]); words: (word, x, y[, animation])
#   animations: ("move", [points]) one-point or more, ("rotate", turns),
#   ("fade",) fades in from nothing (the object waits inactive), ("sparkle", attached)
S = [
 ("VeryEasy", "ex7_s01", "Le chat dort.", "room",
  [("🛋️", -0.9, -0.55, 1.1), ("💤", 0.45, 0.25, 0.5, [("fade", 1.2)])], [("chat", -0.9, -0.35)], []),
 ("VeryEasy", "ex7_s02", "Enfant mange une pomme.", "garden",
  [("🧒", -1.2, -0.45, 1.2), ("🌳", 1.7, -0.2, 1.3)], [("pomme", 0.1, -0.4, [("sparkle", True, 1.2)])], []),
 ("VeryEasy", "ex7_s03", "Voici un gros gâteau.", "room",
  [("🎈", -1.7, 0.25, 0.7), ("🎈", 1.9, 0.3, 0.7)], [("gâteau", 0.1, -0.55, [("sparkle", False, 1.2)])], []),
 ("VeryEasy", "ex7_s04", "Le poisson nage.", "sea",
  [("🫧", -1.6, -0.2, 0.4), ("🐚", 1.9, -1.0, 0.45)], [("poisson", -0.8, -0.6, [("move", [[1.3, -0.5, -0.03]], 1.2, 2.0)])], []),
 ("VeryEasy", "ex7_s05", "La lune brille.", "night",
  [("🏠", -1.5, -0.85, 0.8), ("✨", 1.4, 0.35, 0.6, [("fade", 1.0)]), ("✨", -0.4, 0.5, 0.45, [("fade", 1.5)])], [("lune", 0.5, 0.1)], []),
 ("VeryEasy", "ex7_s06", "Le chien a un os.", "garden",
  [("🏡", 1.8, -0.2, 1.1)], [("chien", -1.2, -0.45), ("os", 0.2, -0.75)], []),
 ("Easy", "ex7_s07", "Enfant a un ballon rouge.", "garden",
  [("🧒", -1.0, -0.45, 1.2)], [("ballon", 0.2, -0.2, [("move", [[0.5, 0.45, -0.03]], 1.2, 1.5), ("sparkle", True, 1.2)])], []),
 ("Easy", "ex7_s08", "Le lapin mange une carotte.", "garden",
  [("🌷", 1.9, -0.8, 0.5)], [("lapin", -0.9, -0.45), ("carotte", 0.6, -0.6)], []),
 ("Easy", "ex7_s09", "Papa lit un livre.", "room",
  [("👨", -0.9, -0.4, 1.3), ("🪴", 1.9, -0.6, 0.8)], [("livre", 0.4, -0.5)], []),
 ("Easy", "ex7_s10", "Le soleil brille sur la plage.", "sea",
  [("⛱️", 1.8, -0.75, 0.8)], [("soleil", -1.3, 0.25, [("rotate", 2, 1.2, 2.0)]), ("plage", 0.3, -0.75)], []),
 ("Easy", "ex7_s11", "Et Enfant joue avec le chat.", "room",
  [("🧒", -1.1, -0.45, 1.2), ("🧶", 1.6, -0.85, 0.5)], [("chat", 0.4, -0.6)], []),
 ("Easy", "ex7_s12", "La vache est dans le pré.", "farm",
  [("🌼", -1.8, -1.0, 0.4), ("🌼", 1.9, -0.9, 0.4), ("☁️", 1.2, 0.45, 0.6)], [("vache", -0.2, -0.5)], []),
 ("Easy", "ex7_s13", "Le bateau est sur la mer.", "sea",
  [("☁️", -1.4, 0.45, 0.6), ("🐦", 1.4, 0.4, 0.4)], [("bateau", -1.0, -0.55, [("move", [[1.2, -0.55, -0.03]], 1.2, 2.5)])], []),
 ("Easy", "ex7_s14", "La fusée part vers la lune.", "night",
  [("⭐", -0.3, 0.45, 0.35), ("⭐", 2.0, -0.3, 0.3)], [("fusée", -1.3, -0.6, [("move", [[-0.2, 0.3, -0.03]], 1.2, 1.5), ("sparkle", True, 1.2)]), ("lune", 1.4, 0.3)], []),
 ("Medium", "ex7_s15", "Le singe mange une banane dans l'arbre.", "forest",
  [], [("arbre", 0.9, -0.3), ("singe", -1.1, -0.45), ("banane", 0.1, -0.7)], []),
 ("Medium", "ex7_s16", "Enfant met son chapeau et son manteau.", "room",
  [("🧒", -1.3, -0.5, 1.2), ("🚪", 1.9, -0.4, 1.1)], [("chapeau", -0.1, 0.25), ("manteau", 0.8, -0.6)], []),
 ("Medium", "ex7_s17", "La poule et le poussin sont dans le jardin.", "farm",
  [("🌻", 1.9, -0.7, 0.7)], [("poule", -1.0, -0.45), ("poussin", 0.5, -0.7)], []),
 ("Medium", "ex7_s18", "Voici Enfant avec son vélo.", "garden",
  [("🧒", -1.4, -0.45, 1.2)], [("vélo", 0.0, -0.6, [("move", [[1.5, -0.6, -0.03]], 1.2, 2.0)])], []),
 ("Medium", "ex7_s19", "Le hibou dort dans la nuit.", "night",
  [("🌳", -0.3, -0.35, 1.6), ("🌙", 1.8, 0.35, 0.6), ("✨", -1.6, 0.4, 0.4, [("fade", 1.0)])], [("hibou", -0.3, -0.15)], []),
 ("Medium", "ex7_s20", "La grenouille saute sur le nénuphar.", "pond",
  [("🌾", -1.9, -0.6, 0.8)], [("grenouille", -1.0, -0.55, [("move", [[-0.4, 0.2, -0.03], [0.3, 0.3, -0.03], [0.9, -0.65, -0.03]], 1.3, 1.4)]), ("nénuphar", 0.9, -0.85)], []),
 ("Medium", "ex7_s21", "Le pompier monte sur l'échelle.", "town",
  [("🔥", 1.8, 0.1, 0.6), ("🏠", 1.8, -0.7, 1.0)], [("échelle", 0.4, -0.4), ("pompier", -1.0, -0.55)], []),
 ("Medium", "ex7_s22", "Le train passe sur le pont.", "garden",
  [("☁️", 1.6, 0.45, 0.6)], [("pont", 0.3, -0.8), ("train", -1.4, -0.2, [("move", [[1.9, -0.2, -0.03]], 1.3, 2.5)])], []),
 ("Hard", "ex7_s23", "Le pirate a un perroquet et un bateau.", "sea",
  [("🏝️", 1.9, -0.75, 0.8)], [("pirate", -1.5, -0.5), ("perroquet", -0.4, 0.3), ("bateau", 0.6, -0.6)], []),
 ("Hard", "ex7_s24", "Enfant prépare une pizza avec du fromage et une tomate.", "room",
  [("🧒", -1.6, -0.45, 1.2)], [("pizza", -0.3, -0.55, [("rotate", 1, 1.2, 1.5)]), ("fromage", 0.8, 0.1), ("tomate", 1.7, -0.6)], []),
 ("Hard", "ex7_s25", "Le roi et la reine mangent une tarte au château.", "garden",
  [], [("château", 1.6, -0.2), ("roi", -1.5, -0.45), ("reine", -0.6, -0.45), ("tarte", 0.4, -0.75)], []),
 ("Hard", "ex7_s26", "Dans la forêt, le renard voit un hérisson et un escargot.", "forest",
  [("🍄", 2.0, -0.95, 0.4)], [("renard", -1.4, -0.45), ("hérisson", 0.0, -0.7), ("escargot", 1.2, -0.8)], []),
 ("Hard", "ex7_s27", "Au cirque, Enfant voit un lion, un éléphant et un singe.", "circus",
  [("🎪", 0.3, 0.3, 0.8)], [("lion", -1.5, -0.55), ("éléphant", -0.3, -0.55), ("singe", 1.0, -0.5, [("rotate", 2, 1.2, 1.5)])], []),
 ("Hard", "ex7_s28", "Le fermier a une vache, un cochon, un mouton, une poule et un cheval.", "farm",
  [], [("vache", -1.8, -0.5), ("cochon", -0.8, -0.75), ("mouton", 0.2, -0.45), ("poule", 1.1, -0.8), ("cheval", 1.9, -0.35)], []),
 ("Christmas", "ex7_s29", "Le père Noël met un cadeau sous le sapin.", "snow",
  [("🎅", -1.4, -0.4, 1.2), ("❄️", 1.9, 0.45, 0.35, [("fade", 1.0)]), ("❄️", -0.2, 0.5, 0.3, [("fade", 1.4)])], [("sapin", 0.9, -0.3), ("cadeau", 0.0, -0.8, [("sparkle", True, 1.2)])], []),
 ("Easter", "ex7_s30", "Le lapin cache un œuf dans l'herbe.", "garden",
  [("🌷", -1.9, -0.9, 0.45), ("🌷", 2.0, -0.95, 0.45)], [("lapin", -0.9, -0.45), ("œuf", 0.7, -0.85, [("rotate", 2, 1.2, 1.5)])], []),
]

# Backdrop bands of an illustration: (colour, top colour, y from, y to).
BACKDROPS = {
    "room": [("#F9E7C9", "#FCF1DE", -1.25, 0.75), ("#D9A86C", "#E4B982", -1.25, -0.7)],
    "garden": [("#CDEBFF", "#A9DBFF", -1.25, 0.75), ("#8ED06B", "#A3DC80", -1.25, -0.55)],
    "farm": [("#CDEBFF", "#A9DBFF", -1.25, 0.75), ("#9BD36E", "#B0DE86", -1.25, -0.35)],
    "forest": [("#CFEFD9", "#B5E3C4", -1.25, 0.75), ("#5FA55A", "#74B86A", -1.25, -0.55)],
    "sea": [("#CDEBFF", "#A9DBFF", -1.25, 0.75), ("#5DADE2", "#7FC1EA", -1.25, -0.2), ("#F3DDA0", "#F6E6B5", -1.25, -0.95)],
    "pond": [("#CDEBFF", "#A9DBFF", -1.25, 0.75), ("#7FC97A", "#92D38C", -1.25, -0.35), ("#6FB7E6", "#89C6EC", -1.15, -0.6)],
    "night": [("#24335E", "#3B4C86", -1.25, 0.75), ("#2F5D3A", "#3B6E46", -1.25, -0.8)],
    "snow": [("#DCEBFA", "#C3DCF5", -1.25, 0.75), ("#FFFFFF", "#F3F8FF", -1.25, -0.45)],
    "town": [("#CDEBFF", "#A9DBFF", -1.25, 0.75), ("#B7B7B7", "#C8C8C8", -1.25, -0.75)],
    "circus": [("#FFE3E3", "#FFD0D0", -1.25, 0.75), ("#E8C07D", "#F0D099", -1.25, -0.7)],
}
FRAME_X, FRAME_W = 0.1, 4.7

def animations(spec):
    comps = []
    for a in spec:
        kind = a[0]
        if kind == "move":
            comps.append({"type": "SuccesAnimMove", "fields": {"path": a[1], "startDelay": a[2], "duration": a[3], "easeType": "easeInOutQuad"}})
        elif kind == "rotate":
            comps.append({"type": "SuccessAnimRotate", "fields": {"zRotation": a[1], "startDelay": a[2], "duration": a[3], "easeType": "easeInOutQuad"}})
        elif kind == "fade":
            comps.append({"type": "SuccessAnimFade", "fields": {"startFade": 0, "endFade": 1, "fadeSpeed": 2.5, "startDelay": a[1]}})
        elif kind == "sparkle":
            comps.append({"type": "SuccessAnimParticles", "fields": {"particleEffectTemplate": SPARKLES, "attachToImage": a[1], "startDelay": a[2]}})
    return comps

def sentence_object(i, inv, key, text, backdrop, decor, words, _):
    children = []
    bands = []
    for k, (c, top, y0, y1) in enumerate(BACKDROPS[backdrop]):
        bands.append(obj(f"Band{k}", [FRAME_X, (y0 + y1) / 2, -0.011 - 0.001 * k],
                         [sr(shape="gradient" if k == 0 else "roundedRect", size=[FRAME_W - (0 if k == 0 else 0.1), y1 - y0 - (0 if k == 0 else 0.04)],
                             color=c, gradientColor=top, cornerRadius=0.12, sortingOrder=4 + k)]))
    children.append(obj("Backdrop", None, None, bands))
    for k, d in enumerate(decor):
        emoji, x, y, size = d[:4]
        anim = d[4] if len(d) > 4 else []
        o = obj(f"Decor{k}", [x, y, -0.02], [sr(emoji=emoji, size=[0, size], sortingOrder=8)] + animations(anim))
        if any(a[0] == "fade" for a in anim): o["active"] = False
        children.append(o)
    for d in words:
        word, x, y = d[:3]
        anim = d[3] if len(d) > 3 else []
        children.append(obj(word, [x, y, -0.03], [{"type": "WordDestination"}] + animations(anim), [
            obj("Slot", [0, 0, 0.004], [sr(shape="circle", size=[0.62, 0.62], color="#FFFFFF99", sortingOrder=9)]),
            obj("Rim", [0, 0, 0.005], [sr(shape="circle", size=[0.7, 0.7], color="#3B2A1A1F", sortingOrder=8)])]))
    return obj(f"S{i:02d}", [0, 0, 0], [{"type": "SentenceItem", "fields": {
        "difficultyLevel": ["VeryEasy", "Easy", "Medium", "Hard", "Christmas", "Easter"].index(inv),
        "sentence": text, "audioSentence": key}}], children)

def recording(text):
    # The recording leaves the first name out: the page says it before or after.
    spoken = text.replace("Enfant ", "").replace(", Enfant", ",").replace("Enfant", "").strip()
    return spoken

inventories = {}
holders = {}
for i, s in enumerate(S, 1):
    inv = s[0]
    holders.setdefault(inv, []).append(sentence_object(i, *s))
    inventories.setdefault(inv, []).append({"ref": f"Sentences/{inv}/S{i:02d}", "component": "SentenceItem"})

# ---- templates -----------------------------------------------------------
def button(name, pos, glyph, color, comps):
    # In front of the sheet like the picture row, so that a settling page's collider never hides them.
    return obj(name, [pos[0], pos[1], -1.0], [sr(shape="circle", size=[0.7, 0.7], color=color, sortingOrder=15), {"type": "BoxCollider", "fields": {"size": [0.7, 0.7, 0.02]}}] + comps, [
        obj("Glyph", [0, 0, -0.002], [sr(emoji=glyph, size=[0, 0.42], sortingOrder=16)])])

page = obj("BookPage", None, [
    {"type": "Ex9BookPage", "fields": {
        "txtSentence": {"ref": "./Sentence", "component": "TextMesh"},
        "picturesParent": {"ref": "./Pictures", "component": "Transform"},
        "pictureTemplate": "Prefabs/Book/Picture",
        "pivotPageTurn": {"ref": "./PivotPageTurn", "component": "Transform"},
        "btnNextPage": {"ref": "./NextPage"}, "btnPreviousPage": {"ref": "./PreviousPage"},
        "audioGoodAnswer": "ex7_good", "audioWrongAnswer": "effect_wrong",
        "audioLevelCompleted": ["ex7_bravo", "ex7_super", "ex7_wonderful"], "audioPageTurn": "ex7_page_turn",
        "pageBackground": {"ref": "./Background", "component": "SpriteRenderer"},
        "karaokeHand": {"ref": "./Sentence/KaraokeHand", "component": "Transform"},
        "instructionsTransform": {"ref": "./Instructions", "component": "Transform"},
        "tutorialHand": {"ref": "./HintHand", "component": "TutorialDragHand"}}},
    {"type": "BoxCollider", "fields": {"size": [6.0, 2.8, 0.02], "center": [0, -0.55, -0.06]}},
    {"type": "AudioSource"}], [
    obj("Paper", [0, -0.55, 0], [sr(shape="roundedRect", size=[6.0, 2.8], color="#FFFBF0", cornerRadius=0.18, sortingOrder=0)]),
    obj("Fold", [-2.9, -0.55, -0.001], [sr(shape="gradient", size=[0.2, 2.7], color="#EFE3C8", gradientColor="#F6EEDA", sortingOrder=1)]),
    obj("PivotPageTurn", [-3.0, -0.55, 0]),
    obj("Frame", [FRAME_X, -0.25, -0.008], [sr(shape="roundedRect", size=[FRAME_W + 0.12, 2.12], color="#E9DDC1", cornerRadius=0.16, sortingOrder=2)]),
    obj("Background", [FRAME_X, -0.25, -0.0095], [sr(size=[FRAME_W, 2.0], sortingOrder=3)]),
    obj("Sentence", [0.5, -1.58, -0.03], [
        {"type": "TextMesh", "fields": {"text": "", "font": "Prefabs/Fonts/StanberryRegular", "fontSize": 60,
                                        "characterSize": 0.065, "color": "#3B2A1A", "anchor": "MiddleCenter",
                                        "alignment": "Center", "richText": False, "sortingOrder": 12}},
        {"type": "BoxCollider", "fields": {"size": [3.5, 0.5, 0.01]}},
        {"type": "Ex9SentenceClick"}], [
        obj("KaraokeHand", {"position": [0, -0.2, -0.06], "scale": 0.35}, [sr(emoji="👆", size=[0, 1.3], sortingOrder=14)], active=False)]),
    # The row stands well in front of the sheet: a page still settling is tilted, and a
    # dropped picture's ray must start outside the page's collider.
    obj("Pictures", [0, 1.45, -1.0]),
    obj("HintHand", [0, 0, -1.05], [{"type": "TutorialDragHand", "fields": {"moveDuration": 1.2, "nbShow": 2}}], [
        obj("Glyph", [-0.3, -0.2, 0], [sr(emoji="👆", size=[0, 0.6], sortingOrder=18)])]),
    button("Instructions", (-2.6, 0.45), "🔊", "#FFFFFF", [{"type": "Ex9Instructions"}]),
    button("PreviousPage", (-2.6, -0.45), "⬅️", "#F6C453", [{"type": "ChangePageButton", "fields": {"goToNextPage": False}}]),
    button("NextPage", (2.62, -0.45), "➡️", "#F6C453", [{"type": "ChangePageButton", "fields": {"goToNextPage": True}}]),
])
page["transform"] = {"scale": K}
page["comment"] = "One page of the sentence book: the sheet, the illustration frame, the sentence with its reading hand, the picture row, the hint hand, the instructions and page buttons."
page["tag"] = "BookPage"

picture = {"comment": "A picture of a sentence-book page: the word's picture on a white sticker (its first child).",
           "name": "Picture",
           "components": [sr(size=[0.78, 0.78], sortingOrder=11), {"type": "BoxCollider", "fields": {"size": [0.92, 0.92, 0.02]}}, {"type": "Ex9Picture"}],
           "children": [obj("Sticker", [0, 0, 0.005], [sr(shape="roundedRect", size=[0.96, 0.96], color="#FFFFFF", cornerRadius=0.22, sortingOrder=10)])]}

sparkles = {"comment": "The sparkles of a completed sentence.", "name": "Sparkles", "components": [
    {"type": "ParticleSystem", "fields": {"playOnAwake": True, "loop": False, "duration": 0.8, "startLifetime": 1.1,
     "startSpeed": 1.2, "startSize": 0.22, "emissionRate": 30, "maxParticles": 30, "shapeRadius": 0.35, "emoji": "✨",
     "gravityModifier": -0.1, "sortingLayerName": "Front"}},
    {"type": "AutoDestroyAfterTimerBeh", "fields": {"timeBeforeDestroy": 4}}]}

scene = {
 "comment": "The sentence book: three pages, each an illustrated sentence to complete by dragging pictures into it; the beaver reads along.",
 "objects": [
  obj("SceneryOrthoCamera", [0, 0, -10], [{"type": "Camera", "fields": {"orthographicSize": 2 * K, "backgroundColor": "#F3D9A4"}}, {"type": "AudioListener"}], [
    obj("ButtonHome", {"position": scaled([-2.92, 1.62, 9]), "scale": K}, [
        sr(shape="circle", size=[0.6, 0.6], color="#FFFFFF", sortingOrder=90),
        {"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 1]}},
        {"type": "ScriptButtonBackMenu", "fields": {"kScaleClicked": 0.9}}], [
        obj("Glyph", [0, 0, -0.01], [sr(emoji="🏠", size=[0, 0.36], sortingOrder=91)])], tag="Button")], tag="MainCamera"),
  obj("Table", {"position": [0, 0, 0], "scale": K}, None, [
    obj("Wood", [0, 0, 5], [sr(shape="gradient", size=[7.2, 4.4], color="#E2B978", gradientColor="#F6DDB0", sortingOrder=-3000)]),
    obj("Cover", [0, -0.55, 2], [sr(shape="roundedRect", size=[6.3, 3.08], color="#C8553D", cornerRadius=0.24, sortingOrder=-2900)]),
    obj("Spine", [-3.05, -0.55, 1.9], [sr(shape="roundedRect", size=[0.22, 3.08], color="#9C3B29", cornerRadius=0.1, sortingOrder=-2899)]),
    obj("Leaves", [0.04, -0.59, 1.5], [sr(shape="roundedRect", size=[6.04, 2.84], color="#EFE4CC", cornerRadius=0.18, sortingOrder=-2800)]),
    obj("FirstLeaf", [0, -0.55, 1], [sr(shape="roundedRect", size=[6.0, 2.8], color="#FFF6E3", cornerRadius=0.18, sortingOrder=-2700)], [
        obj("Title", [0.3, -0.1, -0.01], [sr(emoji="📖", size=[0, 1.3], sortingOrder=-2699)])]),
  ]),
  obj("Book", [0, 0, 0], [{"type": "Ex9Controller", "fields": dict(
      bookPageTemplate="Prefabs/Book/Page", levelCount=3,
      **{f"sentenceInventory{inv}": inventories[inv] for inv in ["VeryEasy", "Easy", "Medium", "Hard", "Christmas", "Easter"]})}]),
  obj("Sentences", [0, 0, 0], None, [obj(inv, None, None, holders[inv]) for inv in ["VeryEasy", "Easy", "Medium", "Hard", "Christmas", "Easter"]], active=False),
  {"template": "Prefabs/Characters/Beaver", "name": "Host", "tag": "Character",
   "transform": {"position": scaled([-2.62, -1.45, -1.5]), "scale": round(0.38 * K, 4)},},
 ]}

dump("assets/scenes/SceneSentenceBook.json", scene)
dump("assets/Prefabs/Book/Page.json", page)
dump("assets/Prefabs/Book/Picture.json", picture)
dump("assets/Prefabs/Book/Sparkles.json", sparkles)

voices = {
 "ex7_intro": {"fr": "Fais glisser les bonnes images dans le livre pour finir la phrase.",
               "en": "Drag the right pictures into the book to finish the sentence."},
 "ex7_bravo": {"fr": "Bravo !", "en": "Well done!"},
 "ex7_super": {"fr": "Super, c'est ça !", "en": "Great, that's it!"},
 "ex7_wonderful": {"fr": "Magnifique !", "en": "Wonderful!"},
}
for s in S:
    voices[s[1]] = {"fr": recording(s[2])}
dump("assets/voices/Book.json", {"comment": "The sentence book: its instructions, its praise and each sentence read without the child's first name (the page says the name).", "voices": voices})
