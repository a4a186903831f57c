#!/usr/bin/env python3
"""Writes the parents' child list (assets/Prefabs/KidList.json), its row
(assets/Prefabs/KidCell.json) and the bench scene that holds the list until
the parents' area places it (tests/fixtures/assets/scenes/KidListBench.json).

Usage: python3 tools/onboarding/make_kidlist_assets.py   (from the repository root)
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "login"))
from make_login_assets import ROOT, INK, GREEN, BLUE, ORANGE, label, card, button, write  # noqa: E402

ROW_W, ROW_H = 860, 120


def sprite(name, w, h, color, depth, shape="roundedRect", x=0, y=0, active=True, extra=None, children=None):
    node = {"name": name, "active": active, "transform": {"position": [x, y, 0]},
            "components": [{"type": "UISprite", "fields": {"shape": shape, "width": w, "height": h, "cornerRadius": min(w, h) // 2,
                                                            "color": color, "depth": depth}}] + (extra or [])}
    if children:
        node["children"] = children
    return node


def on_click(target, method):
    return {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": target}, "method": method}]}}


def kid_cell():
    text = {"name": "Text", "components": [{"type": "UILabel", "fields": {
        "text": "", "fontSize": 40, "color": "#243B24", "depth": 15, "width": 400, "height": 80, "overflow": "ClampContent"}}]}
    field = sprite("InputCollider", 440, 92, "#FFFFFF", 13, x=-10, active=False,
                   extra=[{"type": "UIInput", "fields": {"label": {"ref": "./InputCollider/Text"}, "characterLimit": 40,
                                                         "onSubmit": [{"target": {"ref": "."}, "method": "RenameKid"}]}}],
                   children=[sprite("InputBackground", 452, 104, "#F28C28", 12, active=False), text])
    photo = {"name": "Photo", "transform": {"position": [-350, 0, 0]},
             "components": [{"type": "UITexture", "fields": {"width": 96, "height": 96, "depth": 13}},
                            {"type": "TextureLoader", "fields": {"canvas": {"ref": "./Photo", "component": "UITexture"}}},
                            on_click(".", "clickButtonChangeImage")],
             "children": [{"name": "Face", "components": [{"type": "UILabel", "fields": {"text": "🙂", "fontSize": 70, "depth": 12}}]},
                          {"name": "Camera", "transform": {"position": [34, -34, 0]},
                           "components": [{"type": "UILabel", "fields": {"text": "📷", "fontSize": 36, "depth": 14}}]}]}
    play = sprite("Play", 120, 100, GREEN, 13, x=340, active=False, extra=[on_click(".", "Play")],
                  children=[{"name": "Icon", "components": [{"type": "UILabel", "fields": {"text": "▶️", "fontSize": 54, "depth": 14}}]}])
    return {"comment": "One row of the child list: photo (tap: the gallery), first name, the current child's star, and on the "
                       "selected row the name field and the play button.",
            "name": "KidCell",
            "components": [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": ROW_W, "height": ROW_H, "cornerRadius": 36,
                                                            "color": "#FFF4D6", "depth": 10}},
                           on_click(".", "Selection"), {"type": "UIDragScrollView"},
                           {"type": "KidCell", "fields": {
                               "label": {"ref": "./Label", "component": "UILabel"}, "statusLabel": {"ref": "./Status"},
                               "image": {"ref": "./Photo", "component": "TextureLoader"},
                               "input": {"ref": "./InputCollider", "component": "UIInput"},
                               "buttonPlay": {"ref": "./Play"}, "backgroundSelected": {"ref": "./Selected"},
                               "inputBackground": {"ref": "./InputCollider/InputBackground"},
                               "inputCollider": {"ref": "./InputCollider"},
                               "photo": {"ref": "./Photo", "component": "UITexture"}}},
                           {"type": "ScriptImagePicker", "fields": {"m_PictureWidth": 256, "m_PictureHeight": 256}}],
            "children": [sprite("Selected", ROW_W + 16, ROW_H + 16, "#F28C28", 9, active=False),
                         photo,
                         label("Label", "", 0, 42, INK, x=-10, localized=False, depth=12),
                         {"name": "Status", "active": False, "transform": {"position": [230, 0, 0]},
                          "components": [{"type": "UILabel", "fields": {"text": "⭐", "fontSize": 54, "depth": 12}}]},
                         field, play]}


def kid_list():
    L = "./"
    popup = {"name": "PopUp", "active": False, "children": [
        sprite("Blocker", 4000, 4000, "#1E332088", 40, shape="rectangle", extra=[{"type": "UIButton", "fields": {"pressedScale": 1}}]),
        card(700, 380, depth=41),
        label("Title", "general.error", 110, 46, localized=False, depth=42),
        label("Message", "", 10, 32, "#4E6E4D", width=600, localized=False, depth=42, lines=3),
        button("OK", "general.ok", -120, ".", "ClosePopUp", GREEN, w=260, h=100, depth=42)]}
    search = sprite("Search", 420, 84, "#FFFFFF", 12, x=-80, y=320,
                    extra=[{"type": "UIInput", "fields": {"label": {"ref": "./Search/Text"}, "characterLimit": 40,
                                                          "onChange": [{"target": {"ref": "."}, "method": "FilterList"}]}}],
                    children=[{"name": "Text", "components": [{"type": "UILabel", "fields": {
                        "text": "", "fontSize": 36, "color": "#243B24", "depth": 13, "width": 360, "height": 70,
                        "overflow": "ClampContent"}}]},
                        {"name": "Glass", "transform": {"position": [-250, 0, 0]},
                         "components": [{"type": "UILabel", "fields": {"text": "🔎", "fontSize": 48, "depth": 13}}]}])
    add = sprite("Add", 120, 120, GREEN, 12, shape="circle", x=330, y=320, extra=[on_click(".", "AddNewKid")],
                 children=[{"name": "Icon", "components": [{"type": "UILabel", "fields": {"text": "➕", "fontSize": 60, "depth": 13}}]}])
    delete = sprite("Delete", 120, 120, "#C9D3C9", 12, shape="circle", x=470, y=320, extra=[on_click(".", "RemoveSelectedKid")],
                    children=[sprite("Enabled", 120, 120, "#E05A47", 13, shape="circle"),
                              {"name": "Icon", "components": [{"type": "UILabel", "fields": {"text": "🗑️", "fontSize": 56, "depth": 14}}]}])
    rows = {"name": "Rows", "transform": {"position": [0, -40, 0]},
            "components": [{"type": "UIPanel", "fields": {"clipping": True, "clipRange": [0, 0, 900, 560], "depth": 3}},
                           {"type": "UIScrollView", "fields": {"movement": "vertical", "momentum": True}}],
            "children": [{"name": "KidList", "transform": {"position": [0, 210, 0]},
                          "components": [{"type": "UIGrid", "fields": {"arrangement": "vertical", "cellHeight": 140,
                                                                       "cellWidth": ROW_W, "hideInactive": True}}]}]}
    return {"comment": "The parents' list of the account's children: filter, add, delete, the count, the rows, the no-network popup.",
            "name": "KidList",
            "components": [{"type": "KidListManager", "fields": {
                "minCellScale": 1, "maxCellScale": 1, "minGridHeight": 560, "maxGridHeight": 560, "minCellPosX": 0, "maxCellPosX": 0,
                "grid": {"ref": L + "Rows/KidList", "component": "UIGrid"},
                "panel": {"ref": L + "Rows", "component": "UIPanel"},
                "kidList": {"ref": L + "Rows/KidList"},
                "deleteButton": {"ref": L + "Delete"}, "enabledBackground": {"ref": L + "Delete/Enabled"},
                "rowTemplate": "Prefabs/KidCell",
                "drag": {"ref": L + "Rows", "component": "UIScrollView"},
                "nbKidLabel": {"ref": L + "Count", "component": "UILabel"},
                "popUpUI": {"ref": L + "PopUp"},
                "titleLabel": {"ref": L + "PopUp/Title", "component": "UILabel"},
                "messageLabel": {"ref": L + "PopUp/Message", "component": "UILabel"}}}],
            "children": [label("Count", "", 320, 40, "#FFFFFF", x=-515, localized=False, depth=12),
                         search, add, delete, rows, popup]}


def first_name_sign():
    def round_button(name, x, y, glyph, method, color, size=96):
        return sprite(name, size, size, color, 22, shape="circle", x=x, y=y, extra=[on_click(".", method)],
                      children=[{"name": "Icon", "components": [{"type": "UILabel", "fields": {"text": glyph, "fontSize": int(size * 0.5), "depth": 23}}]}])
    message = {"name": "NotConnected", "active": False, "transform": {"position": [0, -130, 0]},
               "components": [{"type": "UISprite", "fields": {"shape": "roundedRect", "width": 520, "height": 110, "cornerRadius": 30,
                                                               "color": "#FFFFFF", "depth": 24}},
                              on_click(".", "HideMessage")],
               "children": [label("Text", "firstnamesign.notConnected", 0, 30, INK, width=480, depth=25)]}
    return {"comment": "The garden's first-name sign: the playing child's name, arrows to switch children, listen, edit, add.",
            "name": "FirstNameSign",
            "components": [{"type": "AudioSource"}, {"type": "FirstNameSignManager", "fields": {
                "rightArrow": {"ref": "./Right"}, "leftArrow": {"ref": "./Left"},
                "editButton": {"ref": "./Edit"}, "addButton": {"ref": "./Add"},
                "addKidMessageNotConnected": {"ref": "./NotConnected"}}}],
            "children": [sprite("Board", 380, 110, "#8B5A2B", 20),
                         label("Name", "", 0, 48, "#FFFFFF", width=300, localized=False, depth=21, lines=1),
                         round_button("Left", -250, 0, "◀️", "MoveLeft", BLUE),
                         round_button("Right", 250, 0, "▶️", "MoveRight", BLUE),
                         round_button("Listen", 370, 0, "🔊", "Listen", GREEN),
                         round_button("Edit", -370, 0, "✏️", "Edit", ORANGE),
                         round_button("Add", 490, 0, "➕", "AddKid", GREEN),
                         message]}


def bench():
    return {"comment": "Written by tools/onboarding/make_kidlist_assets.py: the child list alone, until the parents' area holds it.",
            "objects": [
                {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                 "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#518BC1"}},
                                {"type": "AudioListener"}]},
                {"name": "Loader", "components": [{"type": "ScriptButtonScene", "fields": {"scene": "SceneMenu"}}]},
                {"name": "UI", "components": [{"type": "UIRoot", "fields": {"manualHeight": 800}}],
                 "children": [{"template": "Prefabs/KidList", "name": "KidList",
                               "overrides": [{"path": "", "component": "KidListManager",
                                              "fields": {"sceneLoader": {"ref": "Loader", "component": "ScriptButtonScene"}}}]}]}]}


if __name__ == "__main__":
    write(ROOT / "assets/Prefabs/KidCell.json", kid_cell())
    write(ROOT / "assets/Prefabs/KidList.json", kid_list())
    write(ROOT / "tests/fixtures/assets/scenes/KidListBench.json", bench())
    write(ROOT / "assets/Prefabs/FirstNameSign.json", first_name_sign())
