#!/usr/bin/env python3
"""Writes the sign-in scene and templates (assets/scenes/SceneLogin.json and
assets/Prefabs/UILogin*.json, UIAccountError, ...) from one set of widget
helpers, so that every panel keeps the same large fields, buttons and colours.

Usage: python3 tools/login/make_login_assets.py   (from the repository root)
"""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
INK = "#2F5D2E"
CARD = "#FFF4D6"
FIELD = "#FFFFFF"
GREEN, BLUE, ORANGE, GREY = "#4CAF50", "#3C8DD9", "#F28C28", "#8A9A8A"


def label(name, key, y=0, size=36, color=INK, width=0, x=0, depth=12, localized=True, font="TextFont", lines=2):
    fields = {"text": key, "fontSize": size, "color": color, "depth": depth}
    if width:
        fields.update({"width": width, "height": int(size * (lines + 0.6)), "overflow": "ShrinkContent"})
    comps = [{"type": "UILabel", "fields": fields}]
    if localized:
        comps.append({"type": "LocalizedLabel", "fields": {"fontLocalizationKey": font}})
    return {"name": name, "transform": {"position": [x, y, 0]}, "components": comps}


def card(w, h, color=CARD, depth=10, name="Card"):
    return {"name": name, "components": [{"type": "UISprite", "fields": {
        "shape": "roundedRect", "width": w, "height": h, "cornerRadius": 48, "color": color, "depth": depth}}]}


def button(name, key, y, target, method, color=GREEN, w=520, h=110, x=0, size=40, icon=None, depth=14):
    children = [label("Caption", key, 0, size, "#FFFFFF", width=w - 60, depth=depth + 1)]
    if icon:
        children[0]["transform"]["position"] = [36, 0, 0]
        children[0]["components"][0]["fields"]["width"] = w - 130
        children.append({"name": "Icon", "transform": {"position": [-w / 2 + 60, 0, 0]},
                         "components": [{"type": "UILabel", "fields": {"text": icon, "fontSize": int(h * 0.55), "depth": depth + 1}}]})
    return {"name": name, "transform": {"position": [x, y, 0]},
            "components": [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": w, "height": h,
                                                            "cornerRadius": h // 2, "color": color, "depth": depth}},
                           {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": target}, "method": method}]}}],
            "children": children}


def link(name, key, y, target, method, w=520):
    return {"name": name, "transform": {"position": [0, y, 0]},
            "components": [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": w, "height": 70,
                                                            "cornerRadius": 35, "color": "#3C8DD91A", "depth": 13}},
                           {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": target}, "method": method}]}}],
            "children": [label("Caption", key, 0, 32, BLUE, width=w, depth=14)]}


def field(name, caption, y, path, password=False, w=600, extra=None):
    """A caption above a large one-line field; `path` is the field's own path."""
    comps = [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": w, "height": 92, "cornerRadius": 26,
                                              "color": FIELD, "depth": 12}},
             {"type": "UIInput", "fields": {"label": {"ref": path + "/Text"}, "characterLimit": 120,
                                            "inputType": "password" if password else "standard"}}]
    node = {"name": name, "transform": {"position": [0, y, 0]}, "components": comps,
            "children": [{"name": "Text", "components": [{"type": "UILabel", "fields": {
                "text": "", "fontSize": 36, "color": "#243B24", "depth": 13, "width": w - 40, "height": 80,
                "overflow": "ClampContent"}}]},
                         label("Caption", caption, 78, 28, INK, width=w, depth=13)]}
    if extra:
        node["children"].append(extra)
    return node


def panel(name, children, active=False, extra_components=None):
    node = {"name": name, "active": active, "children": children}
    if extra_components:
        node["components"] = extra_components
    return node


def voice(clip):
    return [{"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": True}}, {"type": "ScriptLocalizedSound"}]


def write(path, data):
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


# ---------------------------------------------------------------- SceneLogin
C = "Controller"
P = "UI/Interface"


def login_scene():
    mail = panel("PanelMail", [
        card(820, 640),
        label("Title", "login.connect", 255, 48, font="HeaderFont"),
        field("Email", "login.email", 120, P + "/PanelMail/Email"),
        field("Password", "login.password", -40, P + "/PanelMail/Password", password=True),
        link("Forgot", "login.forgotPassword", -140, C, "OnClickForgetPassword"),
        button("Validate", "login.connect", -245, C, "OnClickValidateMailExistingAccount", GREEN, icon="✅"),
    ])
    create = panel("PanelMailCreateAccount", [
        card(820, 640),
        label("Title", "login.createTitle", 255, 46, font="HeaderFont"),
        field("Email", "login.email", 120, P + "/PanelMailCreateAccount/Email"),
        field("Password", "login.password", -40, P + "/PanelMailCreateAccount/Password", password=True),
        label("Hint", "login.createHint", -125, 28, "#5B6E5A", width=640),
        button("Validate", "login.createButton", -245, C, "OnClickValidateMailCreateAccount", ORANGE, icon="✨"),
    ])
    forget = panel("PannelForgetPassword", [
        card(820, 600),
        label("Title", "login.forgotTitle", 235, 44, font="HeaderFont"),
        label("Hint", "login.forgotHint", 140, 30, "#5B6E5A", width=680),
        field("Email", "login.email", 0, P + "/PannelForgetPassword/Email"),
        button("Send", "login.send", -190, C, "OnClickSubmitForgetPassword", BLUE, icon="✉️"),
    ])
    start = panel("PanelStart", [
        button("PlayNow", "login.playNow", 10, C, "OnClickPlayNow", GREEN, w=600, h=140, size=48, icon="🌟"),
        label("Hint", "login.playNowHint", -90, 30, "#FFFFFF", width=760),
        button("Connexion", "login.signInOrCreate", -215, C, "OnClickConnexion", BLUE, w=480, h=100, size=36, icon="🔑"),
    ], extra_components=voice("login_hello"))
    title = panel("TextTitle", [
        label("Name", "Velloram", 30, 96, "#FFFFFF", localized=False, font="HeaderFont"),
        label("Welcome", "login.welcome", -50, 40, "#FFFFFF", width=900),
    ])
    title["transform"] = {"position": [0, 250, 0]}
    choice = panel("PanelChoice", [
        card(800, 500),
        label("Title", "login.choiceTitle", 170, 44, font="HeaderFont", width=700),
        button("Existing", "login.haveAccount", 40, C, "OnClickChoiceMailExistingAccount", BLUE, w=580, icon="📧"),
        button("Create", "login.createAccount", -110, C, "OnClickChoiceMailCreateAccount", ORANGE, w=580, icon="✨"),
    ], extra_components=voice("login_parents"))
    loading = panel("PannelLoading", [
        card(600, 340),
        {"name": "Spinner", "transform": {"position": [0, 50, 0]},
         "components": [{"type": "UILabel", "fields": {"text": "🌻", "fontSize": 120, "depth": 12}},
                        {"type": "Rotate", "fields": {"angles": [0, 0, -1.2]}}]},
        label("Text", "login.loading", -90, 40),
    ], extra_components=voice("login_wait"))
    error = panel("PannelError", [
        card(820, 480, "#FFE8E0"),
        {"name": "Picture", "transform": {"position": [0, 150, 0]},
         "components": [{"type": "UILabel", "fields": {"text": "🦉", "fontSize": 110, "depth": 12}}]},
        label("Message", "login.errorDefault", 10, 36, "#8A2E1E", width=720, lines=3),
        button("OK", "general.ok", -160, C, "OnClickErrorOK", GREEN, w=360, icon="👍"),
    ])
    back = panel("PanelBack", [
        {"name": "Button", "components": [
            {"type": "UISprite", "fields": {"shape": "circle", "width": 130, "height": 130, "color": "#FFFFFFE6", "depth": 20}},
            {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": C}, "method": "OnClickBack"}]}}],
         "children": [{"name": "Glyph", "transform": {"position": [-4, 4, 0]},
                       "components": [{"type": "UILabel", "fields": {"text": "◀", "fontSize": 76, "color": "#3E8E41", "depth": 21}}]}]}])
    back["components"] = [{"type": "UIAnchor", "fields": {"side": "TopLeft", "pixelOffset": [95, -95]}}]
    choose = panel("PanelChooseKid", [
        card(820, 600),
        label("Title", "login.chooseTitle", 235, 40, font="HeaderFont", width=740),
        label("Hint", "login.chooseHint", 150, 30, "#5B6E5A", width=700),
        button("Validate", "login.validate", -240, C, "OnClickValidateChooseKid", GREEN, w=420, icon="✅"),
        {"name": "ChooseKid", "transform": {"position": [0, 55, 0]},
         "components": [{"type": "UIPopupList", "fields": {"width": 560, "height": 84, "color": FIELD,
                                                           "items": ["login.choose.child"], "fontSize": 36, "depth": 30,
                                                           "onChange": [{"target": {"ref": P + "/PanelChooseKid/ChooseKid"},
                                                                         "method": "OnPopupSelection"}]}},
                        {"type": "LocalizedOptions", "fields": {"fontLocalizationKey": "TextFont"}},
                        {"type": "ManageChooseKid", "fields": {
                            "validateButton": {"ref": P + "/PanelChooseKid/Validate"},
                            "ItemsList": {"ref": P + "/PanelChooseKid/ChooseKid", "component": "UIPopupList"}}}]},
    ])
    sky = {"name": "Backdrop", "children": [
        {"name": "Sky", "transform": {"position": [0, 0, 5]}, "components": [{"type": "SpriteRenderer", "fields": {
            "shape": "gradient", "size": [30, 12], "color": "#8ED1F0", "gradientColor": "#4F9ED8", "sortingOrder": -20}}]},
        {"name": "Sun", "transform": {"position": [6.6, 3.7, 4]}, "components": [{"type": "SpriteRenderer", "fields": {
            "shape": "circle", "size": [1.6, 1.6], "color": "#FFD93B", "sortingOrder": -19}}]},
        {"name": "HillFar", "transform": {"position": [-3, -4.3, 3]}, "components": [{"type": "SpriteRenderer", "fields": {
            "shape": "circle", "size": [16, 5], "color": "#7CC576", "sortingOrder": -15}}]},
        {"name": "HillNear", "transform": {"position": [5, -4.8, 2]}, "components": [{"type": "SpriteRenderer", "fields": {
            "shape": "circle", "size": [18, 4.4], "color": "#4E9F4C", "sortingOrder": -14}}]},
        # The sky and the grass go on past the laid-out height: a squarer screen shows more above and below.
        {"name": "SkyAbove", "transform": {"position": [0, 8, 5]}, "components": [{"type": "SpriteRenderer", "fields": {
            "shape": "rectangle", "size": [30, 4], "color": "#4F9ED8", "sortingOrder": -20}}]},
        {"name": "Grass", "transform": {"position": [0, -6.7, 1]}, "components": [{"type": "SpriteRenderer", "fields": {
            "shape": "rectangle", "size": [30, 5.2], "color": "#3E8E41", "sortingOrder": -13}}]},
        {"name": "Cloud", "transform": {"position": [-6.2, 3.9, 4]}, "components": [{"type": "SpriteRenderer", "fields": {
            "emoji": "☁️", "size": [0, 1.4], "sortingOrder": -18}}]},
        {"name": "Flower", "transform": {"position": [-7.4, -4.1, 0]}, "components": [{"type": "SpriteRenderer", "fields": {
            "emoji": "🌼", "size": [0, 0.9], "sortingOrder": -12}}]},
        {"name": "Tulip", "transform": {"position": [7.5, -4.2, 0]}, "components": [{"type": "SpriteRenderer", "fields": {
            "emoji": "🌷", "size": [0, 0.9], "sortingOrder": -12}}]},
    ]}
    ui_children = [{"name": "Interface", "active": False,
                    "children": [title, start, choice, mail, create, forget, loading, error, choose, back]}]
    return {
        "comment": "Where a parent signs in, creates an account, asks for a new password or plays without an account. "
                   "The garden friends greet first; one panel at a time; the camera drifts to the right for the account panels.",
        "objects": [
            {"name": "Camera linotte", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#8ED1F0"}},
                            {"type": "AudioListener"}]},
            sky,
            {"name": "UI", "components": [{"type": "UIRoot", "fields": {"manualHeight": 800}}], "children": ui_children},
            {"name": C, "components": [
                {"type": "ScriptLogin", "fields": {
                    "nextScene": "SceneMenu", "scenePlayNow": "SceneRecordChildFirst", "displayDelay": 2.4,
                    "start": "modeStart", "animationTemplate": "Prefabs/LoginAnimation",
                    "textTitle": {"ref": P + "/TextTitle"}, "panelStart": {"ref": P + "/PanelStart"},
                    "panelChoice": {"ref": P + "/PanelChoice"}, "panelMail": {"ref": P + "/PanelMail"},
                    "panelBack": {"ref": P + "/PanelBack"}, "pannelError": {"ref": P + "/PannelError"},
                    "pannelLoading": {"ref": P + "/PannelLoading"},
                    "pannelForgetPassword": {"ref": P + "/PannelForgetPassword"},
                    "panelMailCreateAccount": {"ref": P + "/PanelMailCreateAccount"},
                    "inputMailExistingAccount": {"ref": P + "/PanelMail/Email", "component": "UIInput"},
                    "inputPasswordExistingAccount": {"ref": P + "/PanelMail/Password", "component": "UIInput"},
                    "inputMailForget": {"ref": P + "/PannelForgetPassword/Email", "component": "UIInput"},
                    "inputMailCreateAccount": {"ref": P + "/PanelMailCreateAccount/Email", "component": "UIInput"},
                    "inputPasswordCreateAccount": {"ref": P + "/PanelMailCreateAccount/Password", "component": "UIInput"},
                    "ChooseKid": {"ref": P + "/PanelChooseKid/ChooseKid", "component": "UIPopupList"},
                    "errorMessage": {"ref": P + "/PannelError/Message", "component": "UILabel"}}},
                {"type": "EndLoginAnim", "fields": {"LoginInterface": {"ref": P}}}]},
        ],
    }



# ------------------------------------------------------------ in-game panels
def blocker(name, depth, active=False, alpha="88"):
    """A full-screen veil that takes every touch meant for what lies behind it."""
    return {"name": name, "active": active, "components": [
        {"type": "UISprite", "fields": {"shape": "rectangle", "width": 4000, "height": 4000,
                                        "color": "#1E3320" + alpha, "depth": depth}},
        {"type": "UIButton", "fields": {"pressedScale": 1}}]}


def close_on_click(targets, on=False):
    return {"type": "ActivateGOOnClick", "fields": {"mGOToActivate": [{"ref": t} for t in targets], "mActivate": on}}


def account_error(root):
    me = root + "/AccountError"
    ok = button("OK", "general.ok", -160, me, "Close", GREEN, w=360, icon="👍", depth=64)
    return {"name": "AccountError", "active": False,
            "components": [{"type": "UIAccountError", "fields": {
                "majorCollider": {"ref": me + "/MajorCollider"},
                "errorCodes": [{"ref": me + "/Message", "component": "UILabel"}]}}],
            "children": [blocker("MajorCollider", 58), card(820, 480, "#FFE8E0", depth=60),
                         {"name": "Picture", "transform": {"position": [0, 150, 0]},
                          "components": [{"type": "UILabel", "fields": {"text": "🦉", "fontSize": 110, "depth": 62}}]},
                         label("Message", "login.errorPassword", 10, 36, "#8A2E1E", width=720, depth=62, lines=3), ok]}


def no_internet(root):
    me = root + "/NoInternet"
    close = button("Close", "login.close", -150, me, "ClosePanel", BLUE, w=360, icon="👌", depth=74)
    return {"name": "NoInternet", "active": False,
            "components": [{"type": "UINoInternet", "fields": {"gameBlocker": {"ref": me + "/Blocker"}}}],
            "children": [blocker("Blocker", 68, True), card(780, 440, depth=70),
                         {"name": "Picture", "transform": {"position": [0, 120, 0]},
                          "components": [{"type": "UILabel", "fields": {"text": "📡", "fontSize": 100, "depth": 72}}]},
                         label("Message", "error.internetRequiredMessage", 0, 32, INK, width=680, depth=72), close]}


def forgot_password(root):
    me = root + "/ForgotPassword"
    send = button("Send", "login.send", -190, me, "RequestForgotPassword", BLUE, icon="✉️", depth=54)
    # After the request leaves, the panel closes (a press would close it before the click).
    send["components"][1]["fields"]["onClick"].append({"target": {"ref": me + "/Send/Closer"}, "method": "ActivateObjects"})
    send["children"].append({"name": "Closer", "components": [close_on_click([me])]})
    cancel = link("Cancel", "general.cancel", -275, me, "RequestForgotPassword")
    cancel["components"] = [cancel["components"][0], {"type": "UIButton"}, close_on_click([me])]
    return {"name": "ForgotPassword", "active": False,
            "components": [{"type": "UIForgotPassword", "fields": {
                "emailAdress": {"ref": me + "/Email", "component": "UIInput"}}}],
            "children": [blocker("Blocker", 48, True), card(820, 640, depth=50),
                         label("Title", "login.forgotTitle", 245, 44, font="HeaderFont", depth=52),
                         label("Hint", "login.forgotHint", 150, 30, "#5B6E5A", width=680, depth=52),
                         bump(field("Email", "login.email", 10, me + "/Email"), 42), send, bump(cancel, 42)]}


def bump(node, by):
    """Raises the drawing depth of a node and its children (a panel over another)."""
    for comp in node.get("components", []):
        if "depth" in comp.get("fields", {}):
            comp["fields"]["depth"] += by
    for child in node.get("children", []):
        bump(child, by)
    return node


def login_panel(kind):
    root = "./"
    me = "./Panel"
    panel_children = [
        card(860, 740, depth=20),
        label("Title", "login.inGameTitle", 290, 34, font="HeaderFont", width=560, depth=22),
        bump(field("Email", "login.email", 140, me + "/Email"), 10),
        bump(field("Password", "login.password", -15, me + "/Password", password=True, w=440), 10),
        bump(button("Show", "login.showPassword", -15, me, "ShowPassword", GREY, w=160, h=92, x=245, size=28), 10),
        bump(link("Forgot", "login.forgotPassword", -110, me, "ShowPassword"), 10),
        bump(button("Validate", "login.connect", -205, me, "OnClickValidateMail", GREEN, w=460, icon="✅"), 10),
        bump(button("Apple", "login.apple", -300, me, "SignInWithApple", "#111111", w=460, h=84, size=30, icon="🍎"), 10),
        {"name": "WaitingPanel", "active": False, "children": [
            # Its card takes the touches meant for the form below: one sign-in at a time.
            card(860, 740, "#FFF4D6F2", depth=40),
            {"name": "Spinner", "transform": {"position": [0, 60, 0]},
             "components": [{"type": "UILabel", "fields": {"text": "🌻", "fontSize": 130, "depth": 42}}]},
            label("Text", "login.loading", -90, 40, depth=42)],
         "components": voice("login_wait")},
    ]
    # The password field sits left of its show button.
    panel_children[3]["transform"]["position"] = [-80, -15, 0]
    panel_children[3]["children"][1]["transform"]["position"] = [80, 78, 0]
    panel_children[3]["children"][1]["components"][0]["fields"]["width"] = 660
    # "Forgot your password?" opens its panel.
    forgot = panel_children[5]
    forgot["components"] = [forgot["components"][0], {"type": "UIButton"}, close_on_click([root + "ForgotPassword"], on=True)]
    panel_children[7]["active"] = False
    if kind == "UILogin":
        extra = bump(button("Skip", "login.skip", 0, me, "SkipButton", GREY, w=220, h=84, size=30), 10)
        fields = {"cameraSpan": None, "parentCam": None}
    else:
        extra = bump(button("Close", "login.close", 0, me, "ClosePanel", GREY, w=220, h=84, size=30), 10)
        fields = {}
    extra["transform"]["position"] = [300, 290, 0]
    panel_children[1]["transform"]["position"] = [-90, 290, 0]
    panel_children[1]["components"][0]["fields"]["width"] = 560
    panel_children.append(extra)
    fields.update({
        "uiError": {"ref": root + "AccountError", "component": "UIAccountError"},
        "noInternet": {"ref": root + "NoInternet"},
        "emailField": {"ref": me + "/Email", "component": "UIInput"},
        "passwordField": {"ref": me + "/Password", "component": "UIInput"},
        "gameBlocker": {"ref": root + "GameBlocker"},
        "signinWithAppleBtn": {"ref": me + "/Apple"},
        "waitingPanel": {"ref": me + "/WaitingPanel"},
        "spinner": {"ref": me + "/WaitingPanel/Spinner"}})
    fields = {k: v for k, v in fields.items() if v is not None}
    if kind != "UILogin":
        fields.pop("gameBlocker")
    comment = ("The garden's sign-in panel, opened from the parents' dashboard (its object \"Panel\"): "
               "the address, the password, the waiting flower; errors, no network and the forgotten password beside it.")
    if kind != "UILogin":
        comment = "The first-run intro's sign-in panel (its object \"Panel\"), twin of Prefabs/UILogin; closing it reloads the intro."
    return {"comment": comment, "name": kind,
            "components": [{"type": "UIRoot", "fields": {"manualHeight": 800, "sortingOrder": 500}}],
            "children": [blocker("GameBlocker", 18, kind != "UILogin"),
                         {"name": "Panel", "active": False,
                          "components": [{"type": kind, "fields": fields}], "children": panel_children},
                         forgot_password("."), account_error("."), no_internet(".")]}


def apple_canvas():
    return {"comment": "Shown when Sign in with Apple did not end in an account; its one button closes it.",
            "name": "SignInWithAppleCanvas",
            "components": [{"type": "UIRoot", "fields": {"manualHeight": 800, "sortingOrder": 5000}}],
            "children": [blocker("Blocker", 0, True), card(760, 400),
                         {"name": "Picture", "transform": {"position": [0, 100, 0]},
                          "components": [{"type": "UILabel", "fields": {"text": "🍎", "fontSize": 90, "depth": 12}}]},
                         label("Message", "login.appleFailed", -10, 36, width=660),
                         {"name": "OK", "transform": {"position": [0, -120, 0]},
                          "components": [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": 340, "height": 100,
                                                                          "cornerRadius": 50, "color": GREEN, "depth": 14}},
                                         {"type": "UIButton"}],
                          "children": [label("Caption", "general.ok", 0, 40, "#FFFFFF", depth=15)]}]}


def entry_points():
    """The parents' area's account corner: signed out, the ways to the login
    scene; signed in, the address and the log-out button; the indicator."""
    signed_out = {"comment": "Signed out: the ways to the login scene (choice, existing account, new account).",
                  "name": "LoginButtons",
                  "components": [{"type": "GoToLoginScreen"}, {"type": "ScriptButtonSceneLogin"}],
                  "children": [
                      button("Existing", "login.haveAccount", 70, "./", "OnClickEmailExistingAccount", BLUE, w=600, size=36, icon="📧"),
                      button("Create", "login.createAccount", -60, "./", "OnClickEmailCreateAccount", ORANGE, w=600, size=36, icon="✨"),
                      link("Choice", "login.signInOrCreate", -160, "./", "OnClickLoginButton", w=600)]}
    signed_in = {"comment": "Signed in: the account's address and the log-out button; the flower turns while the "
                            "log-out is sent, the no-network card shows when it could not be.",
                 "name": "LogOutButton",
                 "components": [{"type": "UILogout", "fields": {"emailAdress": {"ref": "./Email", "component": "UILabel"}}},
                                {"type": "ScriptButtonLogOut", "fields": {"LoaderCollider": {"ref": "./Loader"},
                                                                          "noInternet": {"ref": "./NoInternet"}}}],
                 "children": [
                     label("Caption", "login.signedInAs", 120, 30),
                     label("Email", "", 70, 34, "#243B24", width=640, localized=False),
                     button("LogOut", "login.logout", -40, "./", "LogOutButton", ORANGE, w=460, icon="🚪"),
                     {"name": "Loader", "active": False, "children": [
                         blocker("Veil", 30, True),
                         {"name": "Spinner", "components": [{"type": "UILabel", "fields": {"text": "🌻", "fontSize": 120, "depth": 32}},
                                                            {"type": "Rotate", "fields": {"angles": [0, 0, -1.2]}}]}]},
                     {"name": "NoInternet", "active": False, "transform": {"position": [0, -150, 0]},
                      "components": [close_on_click(["./NoInternet"])],
                      "children": [card(700, 130, "#FFE8E0", depth=20),
                                   label("Message", "error.internetRequiredMessage", 0, 26, "#8A2E1E", width=640, depth=22)]}]}
    indicator = {"comment": "Whether an account is signed in, checked every frame.", "name": "ConnexionIndicator",
                 "components": [{"type": "VerifyConnexion", "fields": {
                     "connected": {"ref": "./Connected"}, "disconnected": {"ref": "./Disconnected"},
                     "kidNamePanel": {"ref": "./KidName"}}}],
                 "children": [
                     {"name": "Connected", "active": False, "children": [label("Text", "login.connected", 0, 30, GREEN)]},
                     {"name": "Disconnected", "active": False, "children": [label("Text", "login.disconnected", 0, 30, GREY)]},
                     {"name": "KidName", "active": False, "transform": {"position": [0, -50, 0]}}]}
    return {"LoginButtons": signed_out, "LogOutButton": signed_in, "ConnexionIndicator": indicator}


if __name__ == "__main__":
    write(ROOT / "assets/scenes/SceneLogin.json", login_scene())
    for kind in ("UILogin", "UILoginNewIntro"):
        write(ROOT / "assets/Prefabs" / (kind + ".json"), login_panel(kind))
    write(ROOT / "assets/Prefabs/SignInWithAppleCanvas.json", apple_canvas())
    for name, tmpl in entry_points().items():
        write(ROOT / "assets/Prefabs" / (name + ".json"), tmpl)
