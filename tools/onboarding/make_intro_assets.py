#!/usr/bin/env python3
"""Writes the first-run intro (assets/scenes/NewIntro.json): five pages of the
garden's animals and illustrated words, then the name page, with the
recording popup, the parents' gate and the intro's sign-in panel. It uses the
sign-in scene's widget helpers, so both scenes keep the same large buttons.

Usage: python3 tools/onboarding/make_intro_assets.py   (from the repository root)
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "login"))
from make_login_assets import ROOT, INK, GREEN, BLUE, ORANGE, GREY, label, card, button, write  # noqa: E402

PAGE_W = 1200
CLIP_H = 600
UI = "UI"
M = UI + "/Intro"
C = UI + "/Carousel"
NAME = C + "/Page5/MainUI"
POP = UI + "/RecordPopup"

# Page: (background, animal, words as (emoji, word), title key, caption key, voice).
PAGES = [
    ("#FFF4D6", "🦫", [("🐿️", ""), ("🐦", "")], "intro.page0.title", "intro.page0.caption", "intro_page0"),
    ("#E6F4FF", "🐿️", [("🍎", "pomme"), ("🐱", "chat"), ("⛵", "bateau")], "intro.page1.title", "intro.page1.caption", "intro_page1"),
    ("#EAF7E4", "🐦", [("a", ""), ("ou", ""), ("i", "")], "intro.page2.title", "intro.page2.caption", "intro_page2"),
    ("#FFEFE0", "🦘", [("🪙", ""), ("🐛", ""), ("🌳", "arbre")], "intro.page3.title", "intro.page3.caption", "intro_page3"),
    ("#F3E9FF", "🦫", [("🎙️", ""), ("📖", "livre")], "intro.page4.title", "intro.page4.caption", "intro_page4"),
]


def drag_card(color, w=PAGE_W - 80, h=CLIP_H - 40):
    """The page's card on an area exactly one page wide (the pages' sum is the
    scroll view's content, so page i sits at i / 5): a drag on it pages the carousel."""
    area = {"name": "Area", "components": [
        {"type": "UISprite", "fields": {"shape": "rectangle", "width": PAGE_W, "height": CLIP_H, "color": "#FFFFFF02", "depth": 3}},
        {"type": "UIDragScrollView"}]}
    c = card(w, h, color, depth=4)
    c["components"].append({"type": "UIDragScrollView"})
    return [area, c]


def emoji(name, glyph, x, y, size, depth=6):
    return {"name": name, "transform": {"position": [x, y, 0]},
            "components": [{"type": "UILabel", "fields": {"text": glyph, "fontSize": size, "depth": depth}}]}


def intro_page(i, page):
    color, animal, words, title, caption, clip = page
    children = drag_card(color) + [emoji("Animal", animal, -330, 20, 260),
                label("Title", title, 190, 52, font="HeaderFont", width=620, x=200, depth=6)]
    for j, (glyph, word) in enumerate(words):
        x = 40 + j * 180
        children.append(emoji("Picture%d" % j, glyph, x, 40, 110 if len(glyph) < 3 or ord(glyph[0]) > 255 else 90))
        if word:
            children.append(label("Word%d" % j, word, -40, 34, INK, x=x, localized=False, depth=6))
    children.append(label("Caption", caption, -150, 34, "#4E6E4D", width=640, x=200, depth=6, lines=3))
    return {"name": "Page%d" % i, "transform": {"position": [i * PAGE_W, 0, 0]},
            "components": [{"type": "AudioSource", "fields": {"clip": clip}}, {"type": "ScriptLocalizedSound"}],
            "children": children}


def icon_button(name, y, x, target, method, sprite, color=BLUE, size=130):
    return {"name": name, "transform": {"position": [x, y, 0]},
            "components": [{"type": "UISprite", "fields": {"shape": "circle", "width": size, "height": size, "color": color, "depth": 8}},
                           {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": target}, "method": method}]}}],
            "children": [{"name": "Icon", "components": [{"type": "UISprite", "fields": {
                "sprite": "Sprites/" + sprite, "width": int(size * 0.62), "height": int(size * 0.62), "depth": 9}}]}]}


def name_page():
    field = {"name": "FirstName", "transform": {"position": [-80, 20, 0]},
             "components": [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": 560, "height": 100,
                                                             "cornerRadius": 30, "color": "#FFFFFF", "depth": 6}},
                            {"type": "UIInput", "fields": {"label": {"ref": NAME + "/FirstName/Text"}, "characterLimit": 40,
                                                           "onChange": [{"target": {"ref": M}, "method": "NameChange"}],
                                                           "onSubmit": [{"target": {"ref": M}, "method": "OnValidate"}]}}],
             "children": [{"name": "Text", "components": [{"type": "UILabel", "fields": {
                 "text": "", "fontSize": 48, "color": "#243B24", "depth": 7, "width": 520, "height": 90,
                 "overflow": "ClampContent"}}]},
                 emoji("Pencil", "✏️", -320, 0, 64, 7)]}
    validate = button("Validate", "Validez", -130, M, "OnValidate", GREEN, w=420, h=120, size=48, depth=8)
    validate["children"][0]["components"] = [validate["children"][0]["components"][0]]  # the code sets its text
    loading = {"name": "Loading", "active": False, "transform": {"position": [0, -130, 0]},
               "components": [{"type": "UILabel", "fields": {"text": "🌻", "fontSize": 110, "depth": 9}}]}
    main = {"name": "MainUI", "children": [
        label("Header", "Commencez le jeu", 200, 54, localized=False, font="HeaderFont", depth=6, width=900),
        label("Body", "Entrez le mot qui l'intéresse le plus : son prénom !", 120, 34, "#4E6E4D", width=900,
              localized=False, depth=6),
        field, validate,
        icon_button("Record", 20, 300, M, "OpenRecordPopup", "Mic_off", ORANGE),
        icon_button("Listen", 20, 450, M, "HitListen", "Listen_off", BLUE),
        loading,
        emoji("Animal", "🐿️", -470, -150, 150)]}
    main["children"][-1]["transform"]["position"] = [-460, -160, 0]
    return {"name": "Page5", "transform": {"position": [5 * PAGE_W, 0, 0]},
            "components": [{"type": "AudioSource", "fields": {"clip": "intro_name"}}, {"type": "ScriptLocalizedSound"}],
            "children": drag_card("#FFF4D6") + [main]}


def to_edge(node, side):
    """Keeps a button of the top or bottom row at its screen edge: a squarer
    screen shows more above and below the laid-out 800 pixels."""
    x, y = node["transform"]["position"][:2]
    edge = 400 if side == "Top" else -400
    node.setdefault("components", []).insert(0, {"type": "UIAnchor", "fields": {"side": side, "pixelOffset": [x, y - edge]}})
    return node


def dots():
    out = []
    for i in range(6):
        out.append({"name": "Dot%d" % i, "transform": {"position": [(i - 2.5) * 56, 0, 0]},
                    "components": [{"type": "UISprite", "fields": {"shape": "circle", "width": 30, "height": 30,
                                                                    "color": "#FFFFFF88", "depth": 20}},
                                   {"type": "UIToggle", "fields": {"group": 7, "activeSprite": {"ref": "%s/Dots/Dot%d/On" % (UI, i), "component": "UISprite"},
                                                                   "startsActive": i == 0}}],
                    "children": [{"name": "On", "components": [{"type": "UISprite", "fields": {
                        "shape": "circle", "width": 30, "height": 30, "color": "#F28C28", "depth": 21}}]}]})
    return {"name": "Dots", "transform": {"position": [0, -345, 0]}, "children": out}


def record_popup():
    meter = lambda name, x: {"name": name, "transform": {"position": [x, -20, 0]},
                             "components": [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": 40, "height": 200,
                                                                             "cornerRadius": 20, "color": "#DDE6DD", "depth": 32}},
                                            {"type": "UISlider", "fields": {"foreground": {"ref": POP + "/Recording/" + name + "/Fill", "component": "UISprite"}}}],
                             "children": [{"name": "Fill", "components": [{"type": "UISprite", "fields": {
                                 "shape": "roundedRect", "width": 40, "height": 200, "cornerRadius": 20, "color": "#4CAF50",
                                 "type": "filled", "fillDirection": "vertical", "fillAmount": 0, "depth": 33}}]}]}
    mic = icon_button("RecordButton", -30, 0, M, "HitRecordButton", "Mic_off", ORANGE, 200)
    for part in [mic] + mic["children"]:
        part["components"][0]["fields"]["depth"] += 24
    # A panel of its own draws it over the carousel's pages.
    return {"name": "RecordPopup", "active": False,
            "components": [{"type": "UIPanel", "fields": {"depth": 10}}], "children": [
        {"name": "Blocker", "components": [{"type": "UISprite", "fields": {"shape": "rectangle", "width": 4000, "height": 4000,
                                                                             "color": "#1E332088", "depth": 28, "raycastTarget": True}}]},
        card(820, 560, depth=30),
        label("HeaderPopup", "Touchez le micro pour enregistrer", 210, 44, localized=False, font="HeaderFont", depth=31, width=740),
        label("FirstName", "", 120, 64, ORANGE, localized=False, depth=31, width=700),
        mic,
        {"name": "Recording", "active": False, "children": [meter("Volume1", -200), meter("Volume2", 200),
                                                            emoji("Dot", "🔴", 0, -200, 50, 34)]}]}


def intro_scene():
    pages = [intro_page(i, p) for i, p in enumerate(PAGES)] + [name_page()]
    carousel = {"name": "Carousel", "transform": {"position": [0, 20, 0]},
                "components": [{"type": "UIPanel", "fields": {"clipping": True, "clipRange": [0, 0, PAGE_W, CLIP_H], "depth": 2}},
                               {"type": "UIScrollView", "fields": {"movement": "horizontal", "momentum": True}},
                               {"type": "ScrollPanels", "fields": {
                                   "screens": 6, "snapSpeed": 9, "inertiaCutoffMagnitude": 400,
                                   "tabRadButtons": [{"ref": "%s/Dots/Dot%d" % (UI, i), "component": "UIToggle"} for i in range(6)],
                                   "btnSkip": {"ref": UI + "/Skip"}, "btnAccount": {"ref": UI + "/Account"},
                                   "introManager": {"ref": M, "component": "IntroManager"},
                                   "pageVoices": [{"ref": "%s/Page%d" % (C, i), "component": "AudioSource"} for i in range(6)]}}],
                "children": pages}
    intro = {"name": "Intro", "components": [{"type": "AudioSource"}, {"type": "IntroManager", "fields": {
        "menuEq": {"ref": "MenuEquation", "component": "MenuEquation"},
        "uiLogin": {"ref": "UILoginNewIntro"},
        "firstName": {"ref": NAME + "/FirstName", "component": "UIInput"},
        "header": {"ref": NAME + "/Header", "component": "UILabel"},
        "body": {"ref": NAME + "/Body", "component": "UILabel"},
        "fstNameRecord": {"ref": POP + "/FirstName", "component": "UILabel"},
        "record": {"ref": NAME + "/Record"}, "listen": {"ref": NAME + "/Listen"},
        "mainUI": {"ref": NAME}, "recordPopup": {"ref": POP}, "recordingPopup": {"ref": POP + "/Recording"},
        "headerPopup": {"ref": POP + "/HeaderPopup", "component": "UILabel"},
        "scroller": {"ref": C}, "loadingImage": {"ref": NAME + "/Loading"},
        "validate": {"ref": NAME + "/Validate", "component": "UIButton"},
        "recordButton": {"ref": POP + "/RecordButton", "component": "UIButton"},
        "volume1": {"ref": POP + "/Recording/Volume1", "component": "UISlider"},
        "volume2": {"ref": POP + "/Recording/Volume2", "component": "UISlider"},
        "micGain": 0.183}}]}
    nxt = button("Next", "intro.next", -345, C, "NextPage", GREEN, w=150, h=110, x=540, size=60, depth=20)
    nxt["children"][0] = emoji("Arrow", "➡️", 0, 0, 64, 21)
    # The skip button and the arrow go together: both lead on towards the name page.
    skip = {"name": "Skip", "children": [to_edge(button("Button", "intro.skip", 350, C, "Skip", GREY, w=200, h=80, x=-520, size=32, depth=20), "Top"),
                                         to_edge(nxt, "Bottom")]}
    account = to_edge(button("Account", "intro.account", -345, M, "GoToAccountConnexion", BLUE, w=400, h=90, x=-410, size=30, depth=20), "Bottom")
    parents = to_edge(button("Parents", "intro.parents", 350, M, "ShowUILoginAfterEquation", ORANGE, w=250, h=80, x=490, size=32,
                             icon="🔒", depth=20), "Top")
    return {"comment": "Written by tools/onboarding/make_intro_assets.py: the first-run intro's pages, the name page and its recording.",
            "objects": [
                {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                 "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#518BC1"}},
                                {"type": "AudioListener"}]},
                {"template": "Prefabs/PlaceholderGarden", "name": "Garden"},
                {"name": UI, "components": [{"type": "UIRoot", "fields": {"manualHeight": 800}}],
                 "children": [intro, carousel, to_edge(dots(), "Bottom"), skip, account, parents, record_popup()]},
                {"template": "Prefabs/Parents/MenuEquation", "name": "MenuEquation"},
                {"template": "Prefabs/UILoginNewIntro", "name": "UILoginNewIntro", "active": False},
            ]}


if __name__ == "__main__":
    write(ROOT / "assets/scenes/NewIntro.json", intro_scene())
