#!/usr/bin/env python3
"""Writes the scene "SceneDrawLetter" (assets/scenes/SceneDrawLetter.json), the
signs' swing, the host's entry and exit clips and the star template: the
board of 26 hanging signs, the tracing view below it with the host, the
letter holder and its guide lines, the four stage-3 cards, the buttons.
The files it writes are kept in the repository; run it again after a change.

Usage: python3 tools/tracing/make_scene.py   (from the repository's root)
"""
import json
def sr(**f): return {"type": "SpriteRenderer", "fields": f}
def obj(name, pos=None, comps=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if pos is not None: o["transform"] = {"position": pos} if not isinstance(pos, dict) else pos
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o
TV = -12  # y of the tracing view
signs = []
for i, c in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
    row, col = (0, i) if i < 9 else ((1, i - 9) if i < 18 else (2, i - 18))
    n = 9 if row < 2 else 8
    x = round((col - (n - 1) / 2) * 1.65, 3)
    y = [2.6, -0.1, -2.8][row]
    signs.append(obj(f"Sign_{c}", [x, y, 0], [
        {"type": "SelectLetterEx3", "fields": {"word": c}},
        {"type": "BoxCollider", "fields": {"size": [1.4, 1.9, 1]}},
        {"type": "Animation", "fields": {"clip": "anims/sign_swing", "clips": ["anims/sign_swing"], "playAutomatically": False}}], [
        obj("Rope", [0, 0, 0.05], [sr(shape="rectangle", size=[0.08, 2.5], color="#8B6A43", sortingOrder=1)]),
        # Scaled so that the star, hung at local (1, 1), sits on the panel's top corner.
        obj("pancarte", {"position": [0, 0, 0], "scale": 0.7}, [sr(shape="roundedRect", size=[2.0, 2.43], color="#E9C48F", cornerRadius=0.28, sortingOrder=2)], [
            obj("Glyph", {"position": [0, 0, -0.01], "scale": 0.886}, [sr(sprite=f"Sprites/Maj/{c}", sortingOrder=3)])])]))
cells = []
for i, x in enumerate([-4.5, -1.5, 1.5, 4.5]):
    cells.append(obj(f"Cell{i + 1}", {"position": [x, 0, 0], "scale": 0.9}, [
        sr(sortingOrder=41),
        {"type": "HighlightMe", "fields": {"checkTarget": {"ref": "MoleGame"}}},
        {"type": "BoxCollider", "fields": {"size": [2.6, 3.2, 1]}}], [
        obj("Sparkles", [0, 0, -0.5], [{"type": "ParticleSystem", "fields": {
            "playOnAwake": False, "loop": False, "duration": 0.6, "startLifetime": 1.0, "startSpeed": 3, "startSize": 0.5,
            "emissionRate": 40, "maxParticles": 24, "shapeRadius": 0.6, "emoji": "\u2728"}}]),
        obj("Card", [0, 0, 0.05], [sr(shape="roundedRect", size=[2.6, 3.2], color="#FFF8EC", cornerRadius=0.35, sortingOrder=40)])]))
scene = {
 "comment": "Letter tracing: a board of hanging letter signs; a tapped letter is traced with the mole (capital, then small) and found among four cards.",
 "objects": [
  obj("Camera", [0, 0, -10], [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#8ED1F5"}}, {"type": "AudioListener"}], [
    obj("ButtonHome", [-7.2, 4.1, 9], [
        sr(shape="circle", size=[1.3, 1.3], color="#FFFFFF", sortingOrder=90),
        {"type": "BoxCollider", "fields": {"size": [1.3, 1.3, 1]}},
        {"type": "ScriptButtonBackMenu", "fields": {"kScaleClicked": 0.9}}], [
        obj("Glyph", [0, 0, -0.01], [sr(emoji="\U0001F3E0", size=[0, 0.8], sortingOrder=91)])], tag="Button"),
    obj("LetterBackButton", [-7.2, 2.5, 9], [
        sr(shape="circle", size=[1.3, 1.3], color="#F1B24A", sortingOrder=90),
        {"type": "BoxCollider", "fields": {"size": [1.3, 1.3, 1]}},
        {"type": "ScriptButton", "fields": {"clickTarget": {"ref": "MoleGame"}, "message": "BackToLetterChoose", "kScaleClicked": 0.9}}], [
        obj("Glyph", [0, 0, -0.01], [sr(emoji="\u2B05\uFE0F", size=[0, 0.75], sortingOrder=91)])], active=False)], tag="MainCamera"),
  obj("BoardView", [0, 0, -10]),
  obj("TracingView", [0, TV, -10]),
  obj("Backdrop", None, None, [
    obj("Sky", [0, 0.8, 5], [sr(shape="gradient", size=[20, 12.6], color="#D5F1FF", gradientColor="#7EC8F0", sortingOrder=-100)]),
    obj("Beam1", [0, 4.0, 1], [sr(shape="roundedRect", size=[16, 0.3], color="#9C6B3E", sortingOrder=-10)]),
    obj("Beam2", [0, 1.3, 1], [sr(shape="roundedRect", size=[16, 0.3], color="#9C6B3E", sortingOrder=-10)]),
    obj("Beam3", [0, -1.4, 1], [sr(shape="roundedRect", size=[16, 0.3], color="#9C6B3E", sortingOrder=-10)]),
    obj("Grass", [0, -5.35, 4], [sr(shape="rectangle", size=[20, 2.7], color="#7CC45A", sortingOrder=-90)]),
    obj("Soil", [0, TV, 5], [sr(shape="gradient", size=[20, 11], color="#C9A27A", gradientColor="#E7CFAE", sortingOrder=-100)]),
    obj("Band", [0, TV + 4.9, 4], [sr(shape="rectangle", size=[20, 1.4], color="#7CC45A", sortingOrder=-90)])]),
  obj("Board", [0, 0, 0], [{"type": "DrawLetterGameControl", "fields": {
      "cameraPositions": [{"ref": "BoardView", "component": "Transform"}, {"ref": "TracingView", "component": "Transform"}],
      "moleGame": {"ref": "MoleGame", "component": "DrawLetterController"},
      "camera": {"ref": "Camera", "component": "Camera"},
      "letters": {"ref": "Letters"}, "finalLetters": {"ref": "FinalLetters"},
      "letterBackButton": {"ref": "Camera/LetterBackButton"}}}]),
  obj("Letters", [0, 0, 0], None, signs),
  obj("FinalLetters", [0, 0, -0.5], [sr(emoji="\U0001F389", size=[0, 1.5], sortingOrder=60)], active=False),
  obj("MoleGame", [0, TV, 0], [
      {"type": "DrawLetterController", "fields": {
        "block": {"ref": "Block"}, "NumbersHolder": {"ref": "NumbersHolder", "component": "Transform"},
        "MatchLetters": {"ref": "MatchLetters", "component": "Transform"},
        "Music": {"ref": "MoleGame/Music", "component": "AudioSource"},
        "drawLetterGameControl": {"ref": "Board", "component": "DrawLetterGameControl"},
        "screenButton": {"ref": "ScreenButton"}}},
      {"type": "AudioSource"}], [obj("Music", None, [{"type": "AudioSource", "fields": {"loop": True, "volume": 0.3}}])]),
  obj("NumbersHolder", [1.2, TV, 0], None, [
    obj("guidelines", None, None, [
      obj("Base", [0, -2.4, 0.5], [sr(shape="rectangle", size=[9, 0.05], color="#A9805C", sortingOrder=-5)]),
      obj("Middle", [0, 0.6, 0.5], [sr(shape="rectangle", size=[9, 0.03], color="#C9A27A", sortingOrder=-5)]),
      obj("Top", [0, 2.6, 0.5], [sr(shape="rectangle", size=[9, 0.03], color="#C9A27A", sortingOrder=-5)])])]),
  obj("MatchLetters", [1.2, TV - 0.6, 0], None, cells, active=False),
  {"template": "Prefabs/Characters/Mole", "name": "Host", "tag": "Character",
   "transform": {"position": [-5.7, TV - 2.3, -0.5], "scale": 0.85},
   "overrides": [{"component": "Animation", "fields": {"clips": [
       "anims/host_stand", "anims/host_eye", "anims/host_click", "anims/host_appear", "anims/host_disappear", "anims/host_happy",
       "anims/host_wrong", "anims/host_body", "anims/host_mouth", "anims/mole_enter_game", "anims/mole_leave_game"]}},
       {"path": "Pose", "transform": {"scale": 0}}]},
  obj("ScreenButton", [-5.7, TV + 0.4, -0.5], [
      sr(shape="circle", size=[1.1, 1.1], color="#FFFFFF", sortingOrder=50),
      {"type": "BoxCollider", "fields": {"size": [1.1, 1.1, 1]}},
      {"type": "ScriptButton", "fields": {"clickTarget": {"ref": "MoleGame"}, "message": "MsgPlayInstruction", "kScaleClicked": 0.9}}], [
      obj("Glyph", [0, 0, -0.01], [sr(emoji="\U0001F442", size=[0, 0.7], sortingOrder=51)])]),
  obj("Block", [0, TV, -3], [{"type": "BoxCollider", "fields": {"size": [13, 10, 0.5]}}], active=False),
  obj("ParticleSystemUnique", [0, TV, -0.3], [{"type": "ParticleSystem", "fields": {
      "playOnAwake": False, "loop": False, "duration": 0.3, "startLifetime": 0.5, "startSpeed": 0.8, "startSize": 0.12,
      "startColor": "#8B5E3CCC", "endColor": "#8B5E3C00", "emissionRate": 0, "maxParticles": 120, "shapeRadius": 0.25}}]),
 ]}
json.dump(scene, open("assets/scenes/SceneDrawLetter.json", "w"), indent=1, ensure_ascii=False)
open("assets/scenes/SceneDrawLetter.json", "a").write("\n")
def clip(name, d): json.dump({"clip": d}, open(f"assets/anims/{name}.json", "w"), indent=1); open(f"assets/anims/{name}.json","a").write("\n")
clip("sign_swing", {"length": 1.6, "wrapMode": "once", "curves": [
    {"path": "pancarte", "property": "localEulerAngles.z", "keys": [[0, 0], [0.3, 14], [0.65, -10], [1.0, 6], [1.3, -3], [1.6, 0]], "smooth": True},
    {"path": "pancarte", "property": "localScale", "keys": [[0, 0.7, 0.7, 0.7], [0.3, 0.8, 0.8, 0.7], [1.6, 0.7, 0.7, 0.7]], "smooth": True},
    {"path": "Rope", "property": "active", "keys": [[0, 1], [0.25, 0]]}]})
clip("mole_enter_game", {"length": 0.6, "wrapMode": "once", "curves": [
    {"path": "Pose", "property": "localScale", "keys": [[0, 0, 0, 1], [0.42, 1.12, 1.12, 1], [0.6, 1, 1, 1]], "smooth": True}]})
clip("mole_leave_game", {"length": 0.5, "wrapMode": "once", "curves": [
    {"path": "Pose", "property": "localScale", "keys": [[0, 1, 1, 1], [0.15, 1.1, 1.1, 1], [0.5, 0, 0, 1]], "smooth": True}]})
json.dump({"comment": "The star hung on the sign of a letter the child has traced.", "name": "Star",
  "components": [sr(emoji="\u2B50", size=[0, 0.7], sortingOrder=6)]}, open("assets/Prefabs/Star.json", "w"), indent=1, ensure_ascii=False)
