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


def label(name, key, y=0, size=36, color=INK, width=0, x=0, depth=12, localized=True, font="TextFont"):
    fields = {"text": key, "fontSize": size, "color": color, "depth": depth}
    if width:
        fields.update({"width": width, "height": int(size * 2.6), "overflow": "ShrinkContent"})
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
                                                            "cornerRadius": 35, "color": "#FFFFFF00", "depth": 13}},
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
        label("Message", "login.errorDefault", 10, 36, "#8A2E1E", width=720),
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
        label("Title", "login.chooseTitle", 230, 42, font="HeaderFont", width=740),
        label("Hint", "login.chooseHint", 160, 30, "#5B6E5A", width=700),
        button("Validate", "login.validate", -240, C, "OnClickValidateChooseKid", GREEN, w=420, icon="✅"),
        {"name": "ChooseKid", "transform": {"position": [0, 70, 0]},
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
        {"name": "Grass", "transform": {"position": [0, -4.7, 1]}, "components": [{"type": "SpriteRenderer", "fields": {
            "shape": "rectangle", "size": [30, 1.2], "color": "#3E8E41", "sortingOrder": -13}}]},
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


if __name__ == "__main__":
    write(ROOT / "assets/scenes/SceneLogin.json", login_scene())
