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
    return obj("Tab" + name, (tab_x(i), 330), [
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

dashboard = obj("Dashboard", (0, 0), [
    {"type": "ScriptManageContentDashboard", "fields": {
        "gameLogin": {"ref": "UI/Tabs/Dashboard/SignedIn"},
        "gameLogout": {"ref": "UI/Tabs/Dashboard/SignedOut"},
        "versionLabel": {"ref": "UI/Tabs/Dashboard/Version"},
        "textDashLogout": {"ref": "UI/Tabs/Dashboard/SignedOut/Text", "component": "UILabel"}}},
], [
    obj("SignedIn", (0, 80), [], [
        obj("Screen", (0, 90), label("\U0001F4BB", 120, localized=False)),
        obj("Text", (0, -40), label("account.textDashboard1", 30, width=820)),
        button("OpenWeb", (0, -150), 360, 76, "parents.link.dashboard", extra=[{"type": "ScriptButtonOpenURL",
               "fields": {"constantURL": "DashboardURL", "popUpUI": {"ref": "UI/OfflinePopup"},
                          "titleLabel": {"ref": "UI/OfflinePopup/Title", "component": "UILabel"},
                          "messageLabel": {"ref": "UI/OfflinePopup/Message", "component": "UILabel"}}}]),
    ]),
    obj("SignedOut", (0, 80), [], [
        obj("Screen", (0, 90), label("\U0001F4BB", 120, localized=False)),
        obj("Text", (0, -40), label("", 30, localized=False, width=820)),
    ], active=False),
    obj("Version", (0, -280), label("", 24, localized=False)),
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
]
assert len(TABS) <= TAB_SLOTS


scene = {
    "comment": "The parents' area (written by tools/parents/make_parents_scene.py): reached only from the garden's parents' button past the arithmetic gate, signed in.",
    "objects": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#E8F4E4"}},
                        {"type": "AudioListener"}]},
        {"name": "UI", "components": [{"type": "UIRoot", "fields": {"manualHeight": 800}}], "children": [
            obj("TopBar", (0, 330), [sprite(1500, 110, "#CFE8C9", 0, radius=0)]),
            {"name": "Back", "transform": {"position": [-560, 330, 0]}, "components": [
                {"type": "UIAnchor", "fields": {"side": "TopLeft", "pixelOffset": [80, -70]}},
                sprite(110, 90, GREEN, 2, hit=True),
                {"type": "UIButton"},
                {"type": "ScriptButtonScene", "fields": {"scene": "SceneMenu"}}],
             "children": [obj("Glyph", (0, 4), label("\u25c0", 56, "#FFFFFF", 3, localized=False))]},
        ] + [tab_button(i, name, text, icon) for i, (name, text, icon, _) in enumerate(TABS)] + [
            {"name": "Tabs", "components": [{"type": "ParentsTabs", "fields": {
                "tabs": [{"ref": "UI/Tabs/" + name} for name, _, _, _ in TABS],
                "buttons": [{"ref": "UI/Tab" + name, "component": "UISprite"} for name, _, _, _ in TABS]}}],
             "children": [tab for _, _, _, tab in TABS]},
            offline,
        ]},
    ],
}

with open(os.path.join(ROOT, "assets", "scenes", "SceneParents.json"), "w", encoding="utf-8") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
