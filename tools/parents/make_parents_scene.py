#!/usr/bin/env python3
"""Writes assets/scenes/SceneParents.json: the parents' area, reached from the
garden's parents' button behind the arithmetic gate. Tabs: about (versions,
legal text), settings (music, sound, web pages, guide, language), dashboard
(signed-in or signed-out view), feedback (the form, its error and
success screens), children (the child list, the account's sign-in state and
its log-out or sign-in buttons), names (the children's first names recorded
in a parent's voice), words (a word given to the child, said in a parent's
voice); the back button returns to the garden."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GREEN = "#3E8E41"
INK = "#2F5D2E"


def sprite(w, h, color="#FFFFFF", depth=1, shape="roundedRect", radius=24, hit=False):
    f = {"shape": shape, "width": w, "height": h, "color": color, "depth": depth}
    if shape == "roundedRect":
        f["cornerRadius"] = radius
    if hit:
        f["raycastTarget"] = True
    return {"type": "UISprite", "fields": f}


def label(text, size=30, color=INK, depth=3, localized=True, width=None, font="TextFont"):
    f = {"text": text, "fontSize": size, "color": color, "depth": depth}
    if width:
        f.update({"width": width, "overflow": "ResizeHeight"})
    comps = [{"type": "UILabel", "fields": f}]
    if localized:
        comps.append({"type": "LocalizedLabel", "fields": {"fontLocalizationKey": font}})
    return comps


def obj(name, pos, components=(), children=(), active=True):
    o = {"name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def button(name, pos, w, h, text, bindings=None, extra=(), color="#FFFFFF", size=28, depth=2):
    comps = [sprite(w, h, color, depth, hit=True), {"type": "UIButton", "fields": {"onClick": bindings or []}}]
    comps += list(extra)
    return obj(name, pos, comps, [obj("Label", (0, 0), label(text, size, depth=depth + 1))])


def switch(name, pos, text, script):
    path = "UI/Tabs/Settings/" + name
    return obj(name, pos, [
        sprite(420, 84, "#FFFFFF", 2, hit=True),
        {"type": "UIToggle", "fields": {"activeSprite": {"ref": path + "/Box/Check"}}},
        {"type": "ScriptActiveMusic" if script == "music" else "ScriptActiveSound",
         "fields": {"uiCheck": {"ref": path, "component": "UIToggle"}}},
    ], [
        obj("Box", (-160, 0), [sprite(52, 52, "#E8F4E4", 3, radius=12)],
            [obj("Check", (0, 0), [sprite(34, 34, GREEN, 4, shape="circle")])]),
        obj("Label", (40, 0), label(text, 30, depth=4)),
    ])


LINKS = [
    ("Facebook", "FacebookURL", "parents.link.facebook"),
    ("Twitter", "TwitterURL", "parents.link.twitter"),
    ("Support", "UservoiceURL", "parents.link.support"),
    ("WebDashboard", "DashboardURL", "parents.link.dashboard"),
    ("WebGarden", "MirbeckURL", "parents.link.garden"),
    ("Store", "StoreURL", "parents.link.store"),
    ("Privacy", "PrivacyPolicy", "parents.link.privacy"),
]


def link_button(i, name, kind, text):
    x = -420 + (i % 2) * 300
    y = 40 - (i // 2) * 78
    popup = "UI/OfflinePopup"
    return button(name, (x, y), 280, 64, text, extra=[{"type": "ScriptButtonOpenURL", "fields": {
        "constantURL": kind,
        "popUpUI": {"ref": popup},
        "titleLabel": {"ref": popup + "/Title", "component": "UILabel"},
        "messageLabel": {"ref": popup + "/Message", "component": "UILabel"},
    }}], size=22)


# The tab bar: up to eight tabs between the back button and the right edge of
# a 4:3 screen (1067 units wide at the UI's 800 units of height), so a wider
# screen only adds margins. Each tab is a picture over a short caption that
# shrinks to the tab's width in a language with longer words.
TAB_SLOTS = 8
TAB_LEFT, TAB_RIGHT = -385, 525
TAB_STEP = (TAB_RIGHT - TAB_LEFT) / TAB_SLOTS
TAB_W, TAB_H = TAB_STEP - 8, 100


def tab_x(i):
    # Fixed slots from the left: a tab added at the end moves none of the others.
    return round(TAB_LEFT + (i + 0.5) * TAB_STEP)


def tab_button(i, name, text, icon):
    return obj("Tab" + name, (tab_x(i), 0), [
        sprite(TAB_W, TAB_H, "#FFFFFF", 2, radius=22, hit=True),
        {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": "UI/Tabs"}, "method": "ShowTab", "argument": i}]}},
    ], [
        obj("Icon", (0, 18), label(icon, 40, depth=3, localized=False)),
        obj("Label", (0, -28), [{"type": "UILabel", "fields": {
            "text": text, "fontSize": 21, "color": INK, "depth": 3, "width": TAB_W - 10, "height": 30,
            "overflow": "ShrinkContent"}},
            {"type": "LocalizedLabel", "fields": {"fontLocalizationKey": "TextFont"}}]),
    ])


about = obj("About", (0, 0), [], [
    obj("Title", (0, 230), label("parents.title", 44, font="HeaderFont")),
    obj("Version", (0, 150), label("Version", 32, localized=False) +
        [{"type": "ScriptManageContentAPropos", "fields": {
            "textVersion": {"ref": "UI/Tabs/About/Version", "component": "UILabel"},
            "buildLabel": {"ref": "UI/Tabs/About/Build", "component": "UILabel"}}}]),
    obj("Build", (0, 100), label("", 28, localized=False)),
    obj("Legal", (0, -60), [
        {"type": "UILabel", "fields": {"text": "parents.legal", "fontSize": 28, "color": INK, "depth": 3,
                                       "width": 900, "overflow": "ResizeHeight", "syntax": "angle",
                                       "raycastTarget": True}},
        {"type": "PrivacyPolicyAndTermsOfUseLink", "fields": {"linkColor": "#2F6FC2"}},
    ]),
    # The maker's other app: the picture the server names, kept as "spot.png".
    obj("Promotion", (0, -250), [
        sprite(600, 150, "#FFFFFF", 2, hit=True), {"type": "UIButton"},
        {"type": "ScriptButtonSpot", "fields": {"textureURL": {"ref": "UI/Tabs/About/Promotion/Image",
                                                               "component": "TextureLoader"}}},
    ], [
        obj("Frame", (-170, 0), [sprite(236, 124, "#E8F4E4", 3, radius=16)],
            [obj("Waiting", (0, 0), label("\U0001F9E9", 64, depth=4, localized=False))]),
        obj("Image", (-170, 0), [{"type": "UITexture", "fields": {"width": 224, "height": 112, "depth": 5}},
                                 {"type": "TextureLoader", "fields": {
                                     "canvas": {"ref": "UI/Tabs/About/Promotion/Image", "component": "UITexture"}}}]),
        obj("Caption", (115, 0), label("parents.promotion", 28, width=300)),
    ]),
])

settings = obj("Settings", (0, 0), [
    {"type": "ScriptManageContentParameters", "fields": {"soundParameter": {"ref": "UI/Tabs/Settings/Sound"}}},
], [
    switch("Music", (-270, 215), "parents.music", "music"),
    switch("Sound", (-270, 120), "parents.sound", "sound"),
] + [link_button(i, *l) for i, l in enumerate(LINKS)] + [
    button("Guide", (-120, -194), 280, 64, "parents.link.guide", extra=[{"type": "OpenPDFUrl"}], size=22),
    obj("LanguageTitle", (330, 250), label("parents.language", 30, font="HeaderFont")),
    {"template": "Prefabs/LanguagePanel", "name": "Languages",
     "transform": {"position": [330, 110, 0], "scale": [0.55, 0.55, 1]}},
], active=False)

# The dashboard tab: the current child's progress, kept on the device and so
# shown signed in or out (the child's card on the left, a bar per game on the
# right, a game's detail view with its letter cells, the child's words); at
# the card's foot the signed-in view (the way to the online parents' area) or
# the signed-out one (its computer picture and what the online area offers).
# All are world-drawn (world roots scaled to the camera), because the game
# buttons and the back buttons are found by a ray from the main camera; their
# pixels are the overlay's, so the layout reads the same.
DASH = "UI/Tabs/Dashboard/Progress/"
DASH_SCALE = 1 / 80.0  # the camera's half-height of 5 units over the screen's 400 virtual pixels
DASH_GAMES = [
    # (button name, textCode, colour, emoji, label and bar fields, cells: (exercise, subjects, big and small, width))
    ("1SoundsAndLetters", "dashboard.soundsAndLetters", "#E2574C", "\U0001F524", "SoundsAndLetters",
     ("GameSoundsAndLetters", "s t c p n d m g r b l h f", True, 76, 7)),
    ("2TracingLetters", "dashboard.tracingLetters", "#E8912D", "\u270F\uFE0F", "TracingLetters",
     ("GameTracingLetters", "a e i o u y b c d f g h j k l m n p q r s t v w x z", True, 70, 9)),
    ("3InitialSounds", "dashboard.initialSounds", "#3F8CD8", "\U0001F442", "InitialSounds",
     ("GameInitialSounds", "ette eau on ch age ou ine eur an et ier ille in oi elle ai", False, 100, 6)),
    ("4WordsThatRhyme", "dashboard.wordsThatRhyme", "#8E5CC2", "\U0001F426", "WordsThatRhyme",
     ("GameWordsThatRhyme", "a e i o u y", True, 90, 6)),
    ("5LearnToBlend", "dashboard.learnToBlend", "#B5773A", "\U0001F9AB", "LearnToBlend", None),
    ("6ShortToLongVowels", "dashboard.shortToLongVowels", "#4E9F50", "\U0001F41B", "ShortToLongVowel", None),
    ("7WordsFactory", "dashboard.wordsFactory", "#D9508A", "\U0001F3F7\uFE0F", "WordsFactory", None),
    ("8SightWords", "dashboard.sightWords", "#2E9E9A", "\U0001F4E6", "SightWords", None),
    ("9StartingToRead", "dashboard.startingToRead", "#6C7A89", "\U0001F4D6", "StartingToRead", None),
]
DASH_RIGHT = 145      # centre x of the games' column
DASH_FRAME = (760, 570)
DASH_FRAME_Y = -20


def dash_at(name, pos, components=(), children=(), active=True, tag=None, z=0):
    o = obj(name, pos, components, children, active)
    o["transform"]["position"][2] = z
    if tag:
        o["tag"] = tag
    return o


def dash_text(text, size, color="#FFFFFF", order=2):
    """A world text (TextMesh) sized in the overlay's pixels."""
    return {"type": "TextMesh", "fields": {"text": text, "fontSize": size, "characterSize": 10, "color": color,
                                           "sortingOrder": order}}


def dash_shape(w, h, color, shape="roundedRect", order=1, radius=14):
    return {"type": "SpriteRenderer", "fields": {"shape": shape, "size": [w, h], "color": color,
                                                 "cornerRadius": radius, "sortingOrder": order}}


def dash_collider(w, h):
    return {"type": "BoxCollider", "fields": {"size": [w, h, 20]}}


def dash_back(name, pos, color):
    """A back arrow found by the camera's ray by its name."""
    return dash_at(name, pos, [dash_shape(84, 64, color), dash_collider(84, 64)],
                   [dash_at("Glyph", (0, 2), [dash_text("\u25c0", 40, order=3)])])


def dash_label(text, size, color=INK, localized=True, width=None, font="TextFont", align=None):
    comps = label(text, size, color, 3, localized, width, font)
    if align == "left":
        comps[0]["fields"]["pivot"] = [0, 0.5]
    return comps


def dash_game_row(i, game):
    name, code, color, emoji, field_name, _ = game
    y = 185 - i * 60
    return dash_at(name, (DASH_RIGHT, y), [sprite(750, 54, "#FFFFFF", 2, radius=18), dash_collider(750, 54)], [
        dash_at("Stripe", (-369, 0), [sprite(12, 54, color, 3, shape="rectangle")]),
        dash_at("Icon", (-330, 0), [{"type": "SpriteRenderer", "fields": {"emoji": emoji, "size": [0, 38], "sortingOrder": 2}}]),
        dash_at("Title", (-295, 0), dash_label(code, 24, align="left")),
        dash_at("BarBack", (170, 0), [sprite(230, 22, "#E6ECE4", 3, radius=11)]),
        dash_at("Bar", (170, 0), [{"type": "UISprite", "fields": {
            "shape": "roundedRect", "width": 230, "height": 22, "cornerRadius": 11, "color": color, "depth": 4,
            "type": "filled", "fillDirection": "horizontal", "fillAmount": 0}}]),
        dash_at("Percent", (335, 0), dash_label("\u2013", 24, localized=False)),
    ], tag="Button")


def dash_cells(game_index, cells, color):
    exercise, subjects, big_small, width, per_line = cells
    out = []
    subjects = subjects.split()
    step = width + 10
    for k, s in enumerate(subjects):
        row, col = divmod(k, per_line)
        in_row = min(per_line, len(subjects) - row * per_line)
        x = (col - (in_row - 1) / 2) * step
        out.append(dash_at("Cell" + str(k + 1), (x, 120 - row * 84), [
            dash_shape(width, 70, color, order=2),
            {"type": "DashboardLetterProgressionItem", "fields": {
                "exercise": exercise, "subject": s, "showBigAndSmallLetters": big_small}}],
            [dash_at("Text", (0, 0), [dash_text(s, 34, order=3)])]))
    return out


def dash_detail(i, game):
    name, code, color, emoji, _, cells = game
    return dash_at("Game" + str(i + 1), (0, 0), [{"type": "DashboardGameProgressionItem", "fields": {
        "textCode": code, "color": color, "hasGameDetails": cells is not None, "sprite": emoji}}],
        dash_cells(i, cells, color) if cells else [], active=False)


DASH_WORD_ROW = {
    "comment": "One word of the parents' dashboard's word list (written by tools/parents/make_parents_scene.py).",
    "name": "DashboardWordRow",
    "components": [
        {"type": "UISprite", "fields": {"shape": "roundedRect", "width": 220, "height": 52, "cornerRadius": 18,
                                        "color": "#E8F4E4", "depth": 4, "raycastTarget": True}},
        {"type": "UIDragScrollView"},
        {"type": "WordCell", "fields": {"label": {"ref": "./Text", "component": "TextMesh"}}},
    ],
    "children": [{"name": "Text", "components": [dash_text("", 28, INK, order=3)]}],
}
# A parent's own word is shown as typed, never read as markup.
DASH_WORD_ROW["children"][0]["components"][0]["fields"]["richText"] = False
with open(os.path.join(ROOT, "assets", "Prefabs", "Parents", "DashboardWordRow.json"), "w", encoding="utf-8") as f:
    json.dump(DASH_WORD_ROW, f, indent=1, ensure_ascii=False)
    f.write("\n")

DASH_CARD = -385
dash_fields = {
    "PlayerName": {"ref": DASH + "Card/Name", "component": "UILabel"},
    "LastSession": {"ref": DASH + "Card/LastSession", "component": "UILabel"},
    "TimePlayed": {"ref": DASH + "Card/TimePlayed", "component": "UILabel"},
    "wordsPlayed": {"ref": DASH + "Card/Words", "component": "UILabel"},
    "photoKid": {"ref": DASH + "Card/Photo", "component": "TextureLoader"},
    "generalSceneryGameProgress": {"ref": DASH + "Detail"},
    "gameDetails": [{"ref": DASH + "Detail/Game" + str(i + 1), "component": "DashboardGameProgressionItem"}
                    for i in range(len(DASH_GAMES))],
    "lblTitle": {"ref": DASH + "Detail/Title", "component": "LocalizedLabel"},
    "lblTip": {"ref": DASH + "Detail/Tip", "component": "LocalizedLabel"},
    "lblTipPosYIfDetails": -205,
    "lblTipPosYIfNoDetails": 60,
    "txtPourcentageProgress": {"ref": DASH + "Detail/Percent", "component": "TextMesh"},
    "spriteIcon": {"ref": DASH + "Detail/Icon", "component": "SpriteRenderer"},
    "line": {"ref": DASH + "Detail/Line", "component": "SpriteRenderer"},
    "backButton": {"ref": DASH + "Detail/BackButton", "component": "SpriteRenderer"},
    "progressPanel": {"ref": DASH + "Games"},
    "lblProgression": {"ref": DASH + "GamesTitle"},
    "wordsPanel": {"ref": DASH + "WordsList"},
    "game1Test": {"ref": DASH + "Games/" + DASH_GAMES[0][0]},
}
for name, _, _, _, field_name, _ in DASH_GAMES:
    dash_fields["lbl" + field_name] = {"ref": DASH + "Games/" + name + "/Percent", "component": "UILabel"}
    dash_fields["bar" + field_name] = {"ref": DASH + "Games/" + name + "/Bar", "component": "UISprite"}


def dash_root(name, components, children, active=True):
    """A world root drawn by the camera with the overlay's pixels; under the
    overlay in touches and drawing."""
    o = {"name": name, "transform": {"position": [0, 0, 0], "scale": [DASH_SCALE, DASH_SCALE, DASH_SCALE]},
         "components": [{"type": "UIRoot", "fields": {"renderMode": "world", "sortingOrder": -1, "manualHeight": 800}}]
         + components, "children": children}
    if not active:
        o["active"] = False
    return o


def dash_caption(name, y, key):
    return dash_at(name, (0, y), dash_label(key, 20, "#6B8A69"))


WL = DASH + "WordsList/"
dashboard = obj("Dashboard", (0, 0), [
    {"type": "ScriptManageContentDashboard", "fields": {
        "gameLogin": {"ref": "UI/Tabs/Dashboard/SignedIn"},
        "gameLogout": {"ref": "UI/Tabs/Dashboard/SignedOut"},
        "versionLabel": {"ref": "UI/Tabs/Dashboard/Version"},
        "computerImage": {"ref": "UI/Tabs/Dashboard/SignedOut/Screen", "component": "SpriteRenderer"},
        "textDashLogout": {"ref": "UI/Tabs/Dashboard/SignedOut/Text", "component": "UILabel"}}},
], [
    dash_root("Progress", [{"type": "ActivityMenu", "fields": dash_fields}], [
        dash_at("Card", (DASH_CARD, -40), [sprite(280, 610, "#FFFFFF", 1, radius=28)], [
            dash_at("PhotoBack", (0, 225), [sprite(120, 120, "#E8F4E4", 2, shape="circle")],
                    [dash_at("Glyph", (0, 0), [{"type": "SpriteRenderer", "fields": {
                        "emoji": "\U0001F9D2", "size": [0, 70], "sortingOrder": 1}}])]),
            dash_at("Photo", (0, 225), [{"type": "UITexture", "fields": {"width": 120, "height": 120, "depth": 3}},
                                        {"type": "TextureLoader", "fields": {
                                            "canvas": {"ref": DASH + "Card/Photo", "component": "UITexture"}}}]),
            dash_at("Name", (0, 140), dash_label("", 34, localized=False, font="HeaderFont")),
            dash_caption("LastSessionCaption", 95, "dashboard.lastSession"),
            dash_at("LastSession", (0, 68), dash_label("", 22, localized=False)),
            dash_caption("TimePlayedCaption", 30, "dashboard.timePlayed"),
            dash_at("TimePlayed", (0, 3), dash_label("", 22, localized=False)),
            dash_caption("WordsCaption", -35, "dashboard.words"),
            dash_at("Words", (0, -64), dash_label("0", 30, localized=False, font="HeaderFont")),
            dash_at("WordsButton", (0, -120), [sprite(230, 56, "#5DAE5F", 2, radius=22), dash_collider(230, 56)],
                    [dash_at("Label", (0, 0), dash_label("dashboard.seeWords", 22, "#FFFFFF"))]),
        ]),
        dash_at("GamesTitle", (DASH_RIGHT, 240), dash_label("dashboard.progression", 30, font="HeaderFont")),
        dash_at("Games", (0, 0), [], [dash_game_row(i, g) for i, g in enumerate(DASH_GAMES)]),
        dash_at("Detail", (DASH_RIGHT, DASH_FRAME_Y), [sprite(DASH_FRAME[0], DASH_FRAME[1], "#35523A", 1, radius=30)], [
            dash_back("BackButton", (-320, 235), "#5DAE5F"),
            dash_at("Icon", (-235, 235), [{"type": "SpriteRenderer", "fields": {"emoji": "", "size": [0, 54], "sortingOrder": 2}}]),
            dash_at("Title", (-195, 235), dash_label("", 30, "#FFFFFF", width=430, align="left", font="HeaderFont")),
            dash_at("Percent", (305, 235), [dash_text("0%", 46, order=2)]),
            dash_at("Line", (0, 190), [dash_shape(700, 6, "#FFFFFF", shape="rectangle")]),
            dash_at("Tip", (0, -205), dash_label("", 24, "#FFFFFF", width=680)),
        ] + [dash_detail(i, g) for i, g in enumerate(DASH_GAMES)], active=False),
        dash_at("WordsList", (DASH_RIGHT, DASH_FRAME_Y), [
            sprite(DASH_FRAME[0], DASH_FRAME[1], "#FFFFFF", 1, radius=30),
            {"type": "ClickableWordsButton", "fields": {
                "minCellScale": 0.95, "maxCellScale": 1.0, "minGridHeight": 440, "maxGridHeight": 440,
                "minCellPosX": -235, "maxCellPosX": -235,
                "grid": {"ref": WL + "List/Grid", "component": "UIGrid"},
                "panel": {"ref": WL + "List", "component": "UIPanel"},
                "kidList": {"ref": WL + "List/Grid"},
                "rowTemplate": "Prefabs/Parents/DashboardWordRow",
                "drag": {"ref": WL + "List", "component": "UIScrollView"}}}], [
            dash_back("BackButtonWordsList", (-320, 235), "#5DAE5F"),
            dash_at("Title", (40, 235), dash_label("dashboard.wordsTitle", 30, font="HeaderFont")),
            dash_at("List", (0, 0), [{"type": "UIPanel", "fields": {"clipping": True, "clipRange": [0, -30, 730, 440],
                                                                    "depth": 1}},
                                     {"type": "UIScrollView", "fields": {"movement": "vertical"}}], [
                dash_at("Grid", (-235, 160), [{"type": "UIGrid", "fields": {
                    "cellWidth": 235, "cellHeight": 62, "maxPerLine": 3}}]),
            ]),
        ], active=False),
    ]),
    dash_root("SignedIn", [], [
        dash_at("Screen", (DASH_CARD, -245), [{"type": "SpriteRenderer", "fields": {
            "atlas": "Sprites/ParentsScreens", "spriteName": "screen_1", "size": [96, 72], "sortingOrder": 1}}]),
        button("OpenWeb", (DASH_CARD, -310), 250, 54, "parents.link.dashboard", extra=[{"type": "ScriptButtonOpenURL",
               "fields": {"constantURL": "DashboardURL", "popUpUI": {"ref": "UI/OfflinePopup"},
                          "titleLabel": {"ref": "UI/OfflinePopup/Title", "component": "UILabel"},
                          "messageLabel": {"ref": "UI/OfflinePopup/Message", "component": "UILabel"}}}],
               color="#E8F4E4", size=18),
    ]),
    dash_root("SignedOut", [], [
        dash_at("Screen", (DASH_CARD, -226), [{"type": "SpriteRenderer", "fields": {
            "atlas": "Sprites/ParentsScreens", "spriteName": "screen_1", "size": [80, 60], "sortingOrder": 1}}]),
        dash_at("Text", (DASH_CARD, -300), dash_label("", 16, localized=False, width=250)),
    ], active=False),
    obj("Version", (0, -376), label("", 20, localized=False)),
], active=False)

# The printable guide: the example sheet on the left; on the right the offer
# (signed in, the child owns the word), the word still to earn, or the way to
# sign in; reading the guide online is always there.
GD = "UI/Tabs/Guide/"


def handwriting(text, size, color):
    # The sheet's words in the beginning readers' font.
    return [{"type": "UILabel", "fields": {"text": text, "fontSize": size, "color": color, "depth": 3,
                                           "font": "Prefabs/Fonts/StanberryRegular"}}]


guide = obj("Guide", (0, 0), [{"type": "ARController", "fields": {
    "backgroundAR": {"ref": GD + "BackgroundAR"}, "backgroundNoAR": {"ref": GD + "BackgroundNoAR"},
    "exempleNoAR": {"ref": GD + "Example"}, "if_Connected": {"ref": GD + "Offer"},
    "if_Connected_Noword": {"ref": GD + "NoWord"}, "if_Disconnected": {"ref": GD + "SignedOut"}}}], [
    obj("Title", (0, 225), label("parents.guide.title", 40, font="HeaderFont")),
    # The camera view of a printed sheet has no place on a desktop: kept hidden.
    obj("BackgroundAR", (-330, -40), [sprite(440, 460, "#2F3B2F", 1, radius=30)], active=False),
    obj("BackgroundNoAR", (-330, -40), [sprite(440, 460, "#CFE8C9", 1, radius=30)], active=False),
    obj("Example", (-330, -40), [], [
        obj("Sheet", (0, 10), [sprite(300, 380, "#FFFDF5", 2, radius=8)]),
        obj("Picture", (0, 90), label("\U0001F468", 110, localized=False)),
        obj("Word", (0, -20), handwriting("papa", 64, "#2F6FC2")),
        obj("Trace", (0, -100), handwriting("p a p a", 44, "#B9C8B4")),
        obj("Caption", (0, -205), label("parents.guide.example", 24)),
    ], active=False),
    obj("Offer", (250, 0), [{"type": "PrintPDF", "fields": {
        "objToActivate": {"ref": GD + "Offer/Sent"}, "objToDeactivate": {"ref": GD + "Offer/Ask"},
        "email": {"ref": GD + "Offer/Email", "component": "UILabel"},
        "errorLabel": {"ref": GD + "Offer/Ask/Error", "component": "UILabel"},
        "errorHint": {"ref": GD + "Offer/Ask/Hint"},
        "sendButton": {"ref": GD + "Offer/Ask/SendGuide", "component": "UIButton"}}}], [
        obj("Text", (0, 120), label("parents.guide.offer", 28, width=600)),
        obj("Email", (0, 30), label("", 30, "#2F6FC2", localized=False) + [
            {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": GD + "Offer/Email"},
                                                           "method": "OnClickButton",
                                                           "argument": {"ref": GD + "Offer/Email"}}]}},
            {"type": "ScriptButtonMail"}]),
        obj("Ask", (0, 0), [], [
            button("SendGuide", (0, -50), 380, 84, "parents.guide.send",
                   [{"target": {"ref": GD + "Offer"}, "method": "sendPDF"}], color="#5DAE5F", size=30),
            obj("Error", (0, -122), label("", 30, "#C0392B", localized=False)),
            obj("Hint", (0, -172), label("parents.guide.failed", 24, width=600), active=False),
        ]),
        obj("Sent", (0, 0), [], [obj("Text", (0, -80), label("parents.guide.sent", 30, width=600))],
            active=False),
    ], active=False),
    obj("NoWord", (250, 0), [], [obj("Text", (0, 40), label("parents.guide.noWord", 30, width=600))],
        active=False),
    obj("SignedOut", (250, 0), [], [obj("Text", (0, 40), label("parents.guide.signedOut", 30, width=600))],
        active=False),
    button("ReadOnline", (250, -275), 380, 70, "parents.guide.read", extra=[{"type": "OpenPDFUrl"}], size=24),
], active=False)

# The account's children and the account itself: the child list on the left;
# on the right whether an account is signed in and, by that, the log-out button
# or the ways to sign in. Both columns fit side by side on a 4:3 screen.
ACC = "UI/Tabs/Children/Account/"
ACCOUNT_X = 325
children = obj("Children", (0, 0), [], [
    {"template": "Prefabs/KidList", "name": "KidList",
     "transform": {"position": [-205, -30, 0], "scale": [0.6, 0.6, 1]},
     "overrides": [{"path": "", "component": "KidListManager",
                    "fields": {"sceneLoader": {"ref": "UI/Back", "component": "ScriptButtonScene"}}},
                   # a line of its own over the rows' left edge, clear of a 4:3 screen's edge
                   {"path": "Count", "transform": {"position": [-430, 410, 0]},
                    "component": "UILabel", "fields": {"color": INK, "pivot": [0, 0.5]}}]},
    obj("Account", (ACCOUNT_X, 0), [{"type": "VerifyConnexion", "fields": {
        "connected": {"ref": ACC + "LogOutButton"}, "disconnected": {"ref": ACC + "LoginButtons"}}}], [
        {"template": "Prefabs/ConnexionIndicator", "name": "ConnexionIndicator",
         "transform": {"position": [0, 130, 0], "scale": [0.85, 0.85, 1]}},
        {"template": "Prefabs/LogOutButton", "name": "LogOutButton",
         "transform": {"position": [0, 30, 0], "scale": [0.55, 0.55, 1]},
         # the indicator above already says the account is signed in
         "overrides": [{"path": "Caption", "active": False}]},
        {"template": "Prefabs/LoginButtons", "name": "LoginButtons",
         "transform": {"position": [0, 20, 0], "scale": [0.46, 0.46, 1]}, "active": False},
        # The parents' own words for the child: the words tab.
        button("RecordWords", (0, -170), 360, 80, "recordWords.title",
               [{"target": {"ref": "UI/Tabs"}, "method": "ShowTabNamed", "argument": "Words"}],
               color="#5DAE5F", size=22),
    ]),
], active=False)

# The recording screens, a little smaller than on their own so that they fit
# under the tab bar on a 4:3 screen.
RECORDING_SCALE = 0.82
names = obj("Names", (0, -62), [], [
    {"template": "Prefabs/Parents/RecordNames", "name": "RecordNames",
     "transform": {"position": [0, 0, 0], "scale": [RECORDING_SCALE, RECORDING_SCALE, 1]}},
], active=False)
words = obj("Words", (0, -62), [], [
    {"template": "Prefabs/Parents/RecordWords", "name": "RecordWords",
     "transform": {"position": [0, 0, 0], "scale": [RECORDING_SCALE, RECORDING_SCALE, 1]}},
], active=False)

FB = "UI/Tabs/Feedback/"


def field(name, y, caption, limit, width=760):
    path = FB + "Form/" + name
    return obj(name, (0, y), [], [
        obj("Caption", (-width / 2 + 10, 58), [{"type": "UILabel", "fields": {
            "text": caption, "fontSize": 26, "color": INK, "depth": 3, "width": width, "pivot": [0, 0.5]}},
            {"type": "LocalizedLabel", "fields": {"fontLocalizationKey": "TextFont"}}]),
        obj("Background", (0, 0), [sprite(width + 10, 86, "#FFFFFF", 2, radius=24)]),
        obj("Field", (0, 0), [sprite(width, 76, "#FFFFFF", 3, radius=20, hit=True),
                              {"type": "UIInput", "fields": {"label": {"ref": path + "/Field/Text"},
                                                             "characterLimit": limit}}],
            [obj("Text", (0, 0), [{"type": "UILabel", "fields": {"text": "", "fontSize": 30, "color": "#243B24",
                                                                 "depth": 4, "width": width - 40, "height": 70,
                                                                 "overflow": "ClampContent"}}])]),
    ])


def fb_button(name, pos, text):
    return button(name, pos, 320, 80, text, extra=[{"type": "FeedBackButtons"}], color="#5DAE5F", size=30)


feedback = obj("Feedback", (0, 0), [{"type": "FeedBackManager", "fields": {
    "mMail": {"ref": FB + "Form/Mail/Field"},
    "mPhone": {"ref": FB + "Form/Phone/Field"},
    "mCommentaire": {"ref": FB + "Form/Comment/Field"},
    "mSendButton": {"ref": FB + "Form/SendButton"},
    "mFeedbackScreen": {"ref": FB + "Form"},
    "mFeedbackErrorScreen": {"ref": FB + "Error"},
    "mFeedbackSucceedScreen": {"ref": FB + "Done"}}}], [
    obj("Form", (0, 0), [], [
        obj("Title", (0, 230), label("feedback.title", 36, font="HeaderFont")),
        field("Mail", 120, "login.email", 120),
        field("Phone", -10, "feedback.phone", 30),
        field("Comment", -140, "feedback.comment", 500),
        fb_button("SendButton", (0, -260), "feedback.send"),
    ]),
    obj("Error", (0, 0), [], [
        obj("Text", (0, 80), label("feedback.error", 32, width=800)),
        fb_button("SendAgainButton", (0, -80), "feedback.sendAgain"),
    ], active=False),
    obj("Done", (0, 0), [], [obj("Text", (0, 40), label("feedback.thanks", 34, width=800))], active=False),
], active=False)

offline = obj("OfflinePopup", (0, 0), [sprite(640, 340, "#FFFFFF", 40, radius=40, hit=True), {"type": "EnableObject"}], [
    obj("Title", (0, 100), label("general.error", 38, depth=41, localized=False)),
    obj("Message", (0, 10), label("error.internetRequiredMessage", 28, depth=41, localized=False, width=560)),
    button("Ok", (0, -110), 200, 70, "general.ok",
           [{"target": {"ref": "UI/OfflinePopup"}, "method": "Deactivate"}], depth=42),
], active=False)

# The tabs in the bar's order: object name, caption, picture, content.
TABS = [
    ("About", "parents.tabAbout", "\u2139\ufe0f", about),
    ("Settings", "parents.tabSettings", "\u2699\ufe0f", settings),
    ("Dashboard", "parents.tabDashboard", "\U0001F4C8", dashboard),
    ("Feedback", "parents.tabFeedback", "\u2709\ufe0f", feedback),
    ("Children", "parents.tabChildren", "\U0001F467", children),
    ("Names", "parents.tabNames", "\U0001F399\ufe0f", names),
    ("Words", "parents.tabWords", "\U0001F381", words),
    ("Guide", "parents.tabGuide", "\U0001F4C4", guide),
]
assert len(TABS) <= TAB_SLOTS


scene = {
    "comment": "The parents' area (written by tools/parents/make_parents_scene.py): reached only from the garden's parents' button past the arithmetic gate, signed in.",
    "objects": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#E8F4E4"}},
                        {"type": "AudioListener"}]},
        {"name": "UI", "components": [{"type": "UIRoot", "fields": {"manualHeight": 800}}], "children": [
            # The bar keeps to the screen's top edge: a squarer screen shows more
            # room above and below the laid-out height, and the tabs stay up there.
            obj("TopBar", (0, 330), [
                {"type": "UIAnchor", "fields": {"side": "Top", "pixelOffset": [0, -70]}},
                sprite(2600, 110, "#CFE8C9", 0, radius=0),
            ], [tab_button(i, name, text, icon) for i, (name, text, icon, _) in enumerate(TABS)]),
            {"name": "Back", "transform": {"position": [-560, 330, 0]}, "components": [
                {"type": "UIAnchor", "fields": {"side": "TopLeft", "pixelOffset": [80, -70]}},
                sprite(110, 90, GREEN, 2, hit=True),
                {"type": "UIButton"},
                {"type": "ScriptButtonScene", "fields": {"scene": "SceneMenu"}}],
             "children": [obj("Glyph", (0, 4), label("\u25c0", 56, "#FFFFFF", 3, localized=False))]},
            {"name": "Tabs", "components": [{"type": "ParentsTabs", "fields": {
                "tabs": [{"ref": "UI/Tabs/" + name} for name, _, _, _ in TABS],
                "buttons": [{"ref": "UI/TopBar/Tab" + name, "component": "UISprite"} for name, _, _, _ in TABS]}}],
             "children": [tab for _, _, _, tab in TABS]},
            offline,
        ]},
    ],
}

with open(os.path.join(ROOT, "assets", "scenes", "SceneParents.json"), "w", encoding="utf-8") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
