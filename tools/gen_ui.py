#!/usr/bin/python3
"""Writes the menu and HUD templates and the start scene from one shared style.

Run from anywhere: /usr/bin/python3 tools/gen_ui.py
The output under content/ is committed; edit this file, not the JSON, so that every panel keeps the
same look. Canvas units are 1280 x 720 with the origin at the bottom left.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

WARM = "#fffff0d0"
GOLD = "#ffffc870"
DIM = "#ffc8b8a8"
SHADE = "#d8080610"


# --- building blocks -------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}


def image(sprite=None, border=None, color=None, raycast=True, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if border:
        c["border"] = [border] * 4
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, color=WARM, align="MiddleCenter", **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    c.update(extra)
    return c


def obj(name, *components, children=None, **header):
    o = {"name": name}
    o.update(header)
    o["components"] = list(components)
    if children:
        o["children"] = children
    return o


def label(name, value, size, anchor=(0.5, 0.5), pos=(0, 0), box=(400, 60), color=WARM, align="MiddleCenter"):
    return obj(name, rect(anchor, pos, box), text(value, size, color, align))


def button(name, caption, anchor=(0.5, 0.5), pos=(0, 0), size=(300, 60), font=30, id=None):
    header = {"id": id} if id is not None else {}
    return obj(name, rect(anchor, pos, size), image("Sprites/UI/button_normal", 8),
               {"type": "Button", "transition": "SpriteSwap", "highlightedSprite": "Sprites/UI/button_hover",
                "selectedSprite": "Sprites/UI/button_hover", "pressedSprite": "Sprites/UI/button_pressed",
                "disabledSprite": "Sprites/UI/button_disabled"},
               children=[obj("Label", fill(), text(caption, font))], **header)


def navigation(menu=True, first=None, cancel=None):
    """How keys act on a panel while it is on top: `first` and `cancel` are ids of buttons in the file."""
    c = {"type": "NavigationView", "menu": menu}
    if first is not None:
        c["firstSelected"] = {"$ref": first}
    if cancel is not None:
        c["cancelButton"] = {"$ref": cancel}
    return c


def icon_button(name, sprite, anchor, pos, size=(64, 64), id=None):
    header = {"id": id} if id is not None else {}
    return obj(name, rect(anchor, pos, size), image(sprite), {"type": "Button", "transition": "ColorTint"}, **header)


def slider(name, ids, anchor, pos, size=(360, 28), value=1.0, handle=True,
           track="Sprites/UI/slider_track", fill_sprite="Sprites/UI/slider_fill", interactable=True):
    """`ids` is a pair of ids unique in the file, for the fill and the handle."""
    fill_id, handle_id = ids
    children = [
        obj("Background", fill(), image(track, 4)),
        obj("Fill Area", fill(), children=[
            obj("Fill", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                image(fill_sprite, 4, raycast=False), id=fill_id)]),
    ]
    widget = {"type": "Slider", "value": value, "fillRect": {"$ref": fill_id}, "interactable": interactable,
              "transition": "None"}
    if handle:
        children.append(obj("Handle Slide Area", fill(), children=[
            obj("Handle", rect((0, 0.5), (0, 0), (24, size[1] + 12)), image("Sprites/UI/slider_handle"),
                id=handle_id)]))
        widget["handleRect"] = {"$ref": handle_id}
    return obj(name, rect(anchor, pos, size), widget, children=children)


def overlay(color=SHADE):
    """A full-screen shade that also keeps pointer input from the panel below."""
    return obj("Shade", fill(), image(color=color))


def dialog_box(size, title, *children):
    """A solid dark box with the ember frame drawn over it, so nothing behind shows through the text."""
    return obj("Box", rect((0.5, 0.5), (0, 0), size), image(color="#f5120c12"), children=[
        obj("Frame", fill(), image("Sprites/UI/panel", 12, borderScale=2, raycast=False)),
        label("Title", title, 40, (0.5, 1), (0, -52), (size[0] - 60, 60), GOLD)] + list(children))


def template(root):
    return {"kind": "template", "object": root}


# --- panels -----------------------------------------------------------------------------------------

def start_panel():
    buttons = [("StartButton", "开始游戏"), ("ContinueButton", "继续游戏"), ("AchievementButton", "成就"),
               ("SettingButton", "设置"), ("StaffButton", "制作人员"), ("ExitButton", "退出")]
    column = [button(name, caption, (0.5, 0), (0, 318 - i * 54), (280, 46), 26) for i, (name, caption) in enumerate(buttons)]
    # Escape asks before quitting; the panel's code sets that.
    return obj("StartPanel", fill(), image("Sprites/Background/menu_bg"), navigation(), children=[
        obj("TitleFlame", rect((0.5, 1), (0, -20), (150, 150)), image("Sprites/UI/title_flame", raycast=False)),
        label("Title", "余 烬", 84, (0.5, 1), (0, -222), (640, 96), GOLD),
        label("Subtitle", "一团火的旅程 · EMBERS", 24, (0.5, 1), (0, -300), (640, 36), DIM),
        *column,
        label("Hint", "方向键 / WASD 移动　空格 跳跃　E 使用　Esc 暂停　F11 全屏", 20, (0.5, 0), (0, 12), (900, 30), DIM),
    ])


def setting_panel():
    # Over a level it is the pause menu: the focus starts on 返回, which resumes.
    return obj("SettingPanel", fill(), navigation(first=41, cancel=41), children=[
        overlay(),
        dialog_box((600, 470), "设置",
                   label("MusicLabel", "音乐音量", 28, (0, 1), (60, -130), (300, 40), WARM, "MiddleLeft"),
                   slider("MusicVolumeSlider", (11, 12), (0.5, 1), (0, -175), (480, 28), value=0.8),
                   label("SoundLabel", "音效音量", 28, (0, 1), (60, -235), (300, 40), WARM, "MiddleLeft"),
                   slider("SoundVolumeSlider", (13, 14), (0.5, 1), (0, -280), (480, 28), value=0.5),
                   button("ExitButton", "返回", (0.5, 0), (0, 50), (240, 56), id=41)),
    ])


def staff_panel():
    # What the game is made of, and under which licences (their texts ship in content/).
    credits = ("策划 · 程序 · 美术 · 音乐：余烬制作组\n\n"
               "图像：全部由 tools/gen_art.py 程序绘制，CC0 1.0\n"
               "音乐与音效：全部由 tools/gen_sound.py 合成，CC0 1.0\n"
               "字体：文泉驿微米黑 © 文泉驿项目\nApache-2.0 或 GPLv3（见 content/Fonts）\n\n感谢游玩！")
    return obj("StaffPanel", fill(), navigation(cancel=41), children=[
        overlay(),
        dialog_box((640, 480), "制作人员",
                   obj("Credits", rect((0.5, 0.5), (0, 10), (580, 290)), text(credits, 21, WARM, "MiddleCenter")),
                   button("ExitButton", "返回", (0.5, 0), (0, 56), (240, 56), id=41)),
    ])


def achievements_panel():
    """Eight slots in two rows; the panel's code fills them from the achievement model at every show."""
    slots = []
    for i in range(8):
        column, row = i % 4, i // 4
        slots.append(obj(f"Slot{i}", rect((0.5, 0.5), (-375 + column * 250, 82 - row * 222), (236, 210)),
                         image("Sprites/UI/tips_box", 12, borderScale=2, raycast=False), children=[
            obj("Medallion", rect((0.5, 1), (0, -12), (96, 96)), image("Sprites/Achievement/first_health_add", raycast=False)),
            label("Title", "???", 22, (0.5, 1), (0, -114), (216, 30), GOLD),
            obj("Description", rect((0.5, 1), (0, -146), (212, 60)), text("", 18, WARM, "UpperCenter")),
        ]))
    return obj("AchievementsPanel", fill(), navigation(cancel=41), children=[
        overlay(),
        dialog_box((1080, 680), "成就",
                   label("Progress", "已获得 0 / 8", 22, (0.5, 1), (0, -112), (400, 30), DIM),
                   *slots,
                   button("ExitButton", "返回", (0.5, 0), (0, 22), (240, 52), id=41)),
    ])


def confirm_panel():
    """A question before something that cannot be undone; the panel's code gives the texts."""
    return obj("ConfirmPanel", fill(), navigation(first=42, cancel=42), children=[
        overlay(),
        obj("Box", rect((0.5, 0.5), (0, 0), (560, 300)), image(color="#f5120c12"), children=[
            obj("Frame", fill(), image("Sprites/UI/panel", 12, borderScale=2, raycast=False)),
            label("Question", "", 36, (0.5, 1), (0, -56), (500, 56), GOLD),
            label("Detail", "", 24, (0.5, 1), (0, -120), (500, 40), WARM),
            button("ConfirmButton", "确定", (0.5, 0), (-130, 48), (220, 56)),
            button("ExitButton", "取消", (0.5, 0), (130, 48), (220, 56), id=42),
        ]),
    ])


def main_panel():
    health = slider("HealthBar", (21, 22), (0, 1), (130 + 120, -44), (240, 30), value=1.0, handle=False,
                    track="Sprites/UI/healthbar_frame", fill_sprite="Sprites/UI/healthbar_fill", interactable=False)
    health["components"][1]["navigation"] = False
    for child in health["children"]:
        for c in child.get("components", []):
            if c["type"] == "Image":
                c["border"] = [6, 6, 6, 6]
    tips = obj("TipsPanel", rect((0.5, 1), (0, -236), (760, 96), (0.5, 0.5)), image("Sprites/UI/tips_box", 12, borderScale=2,
                                                                     raycast=False),
               children=[obj("TipsText", fill(24), text("提示：", 26, WARM, "MiddleLeft"))])
    # Beside the health bar, in the top row between it and the buttons: it hides nothing of the level's
    # play and not the bar, which firewood changes exactly while the pop-up shows.
    achievement = obj("AchievementPanel", rect((0, 1), (516, -14), (540, 118), (0, 1)),
                      image("Sprites/UI/achievement_frame", 12, borderScale=2, raycast=False), children=[
                          # The medallion on the left, the header and the description beside it.
                          obj("AchievementImage", rect((0, 0.5), (20, 0), (86, 86)), image("Sprites/Achievement/first_health_add", raycast=False)),
                          label("Header", "获得成就", 20, (0, 1), (122, -14), (390, 28), GOLD, "MiddleLeft"),
                          obj("Description", rect((0, 0), (122, 12), (396, 58)), text("", 20, WARM, "UpperLeft")),
                      ])
    dash = obj("SpeedUpButton", rect((1, 0), (-140, 330), (104, 104)),
               image("Sprites/UI/button_dash", enabled=False),
               {"type": "Button", "transition": "ColorTint", "navigation": False, "enabled": False},
               {"type": "SpeedUpUIController"})
    # Not a menu: the arrows and Space steer the character; Escape and the start button open the settings.
    return obj("MainPanel", fill(), navigation(menu=False, cancel=43), children=[
        obj("HealthIcon", rect((0, 1), (36, -44), (40, 40)), image("Sprites/Items/firewood", raycast=False)),
        label("HealthLabel", "火焰", 22, (0, 1), (100, -44), (60, 30), GOLD),
        health,
        icon_button("SettingButton", "Sprites/UI/icon_settings", (1, 1), (-112, -44), id=43),
        icon_button("ExitButton", "Sprites/UI/icon_exit", (1, 1), (-40, -44)),
        touch_controls(),
        dash,
        tips,
        achievement,
    ])


def touch_controls():
    """The engine's touch controls, with the game's arrow hint on the stick's handle."""
    controls = json.loads((CONTENT / "Prefabs/UI/TouchControls.json").read_text(encoding="utf-8"))["object"]
    stick = next(c for c in controls["children"] if c["name"] == "Stick")
    notice = next(c for c in stick["children"] if c["name"] == "DirectionNotice")
    handle = next(c for c in stick["children"] if c["name"] == "Handle")
    resting = notice["components"][0]["anchoredPosition"][1]
    handle["components"].append({"type": "StickDirectionNotice", "directionNotice": {"$ref": notice["id"]},
                                 "radius": resting})
    # On a desktop they show only once the player touches the screen.
    controls["components"].append({"type": "TouchControlsVisibility"})
    return controls


def death_panel():
    return obj("DeathPanel", fill(), navigation(first=45, cancel=44), children=[
        overlay("#d0100404"),
        dialog_box((620, 380), "火焰熄灭了",
                   label("Message", "你的火已经燃尽……\n但余烬仍在等待重新燃起。", 26, (0.5, 0.5), (0, 30), (540, 100)),
                   button("ReturnMenuButton", "返回菜单", (0.5, 0), (-140, 64), (240, 56), id=44),
                   button("MoveOnButton", "重新开始", (0.5, 0), (140, 64), (240, 56), id=45)),
    ])


def dialog_panel():
    """A speech bubble. Its first child, the bubble, carries DialogFunction and is placed over a point
    of the world (its lower left corner, where the tail starts); the speaker's CreateDialog gives it its
    size, text and place, and a cut-scene starts its typing."""
    bubble = obj("Bubble", rect((0.5, 0.5), (0, 0), (360, 120), pivot=(0, 0)),
                 image("Sprites/UI/speech_bubble", 6, raycast=False),
                 {"type": "DialogFunction"}, {"type": "WorldAnchor"},
                 children=[obj("Tail", rect((0, 0), (16, 4), (20, 18), pivot=(0, 1)),
                               image("Sprites/UI/speech_tail", raycast=False)),
                           obj("BubbleText", fill(14), text("", 24, WARM, "UpperLeft"))])
    return obj("DialogPanel", fill(), children=[bubble])


def loading_panel():
    return obj("AsyncLoadPanel", fill(), image(color="#f0060408"),
               {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
               children=[
                   obj("Flame", rect((0.5, 0.5), (0, 80), (128, 128)), image("Sprites/UI/title_flame", raycast=False)),
                   label("LoadingText", "加载中……", 32, (0.5, 0.5), (0, -20), (400, 50), GOLD),
                   slider("LoadingSlider", (31, 32), (0.5, 0.5), (0, -80), (480, 24), value=0, handle=False,
                          track="Sprites/UI/loading_bar_frame", fill_sprite="Sprites/UI/loading_bar_fill",
                          interactable=False),
               ])


# --- the start scene --------------------------------------------------------------------------------

SOUNDS = [
    # (clip, group, volume, loop)
    ("Audio/Music/startscene", "Music", 1.0, True),
    ("Audio/Music/scene1", "Music", 1.0, True),
    ("Audio/Music/scene2", "Music", 1.0, True),
    ("Audio/Music/scene3", "Music", 1.0, True),
    ("Audio/Music/scene4", "Music", 1.0, True),
    ("Audio/Sounds/walk", "Sound", 0.8, True),
    ("Audio/Sounds/jump", "Sound", 0.9, False),
    ("Audio/Sounds/grounded", "Sound", 0.8, False),
    ("Audio/Sounds/dead", "Sound", 1.0, False),
    ("Audio/Sounds/finalbulletshot", "Sound", 0.8, False),
    ("Audio/Sounds/updownmachine", "Sound", 0.8, True),
    ("Audio/Sounds/springboard", "Sound", 0.9, False),
]


def start_scene():
    sounds = [{"clip": clip, "group": "Audio/Mixer#" + group, "volume": volume, "loop": loop, "playOnAwake": False}
              for clip, group, volume, loop in SOUNDS]
    return {"kind": "scene", "objects": [
        obj("Main Camera", {"type": "Camera", "backgroundColor": "#ff06040a"}),
        obj("GameRoot", {"type": "GameRoot"}),
        obj("AudioManager", {"type": "AudioManager", "audiomixer": "Audio/Mixer", "sounds": sounds}),
        obj("LoadingCanvas", {"type": "Canvas", "sortOrder": 100}, {"type": "Persistent"}, children=[loading_panel()]),
        obj("Canvas", {"type": "Canvas", "sortOrder": 0}),
    ]}


def write(relative, document):
    path = CONTENT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


def main():
    for name, build in [("StartPanel", start_panel), ("SettingPanel", setting_panel), ("StaffPanel", staff_panel),
                        ("AchievementsPanel", achievements_panel), ("ConfirmPanel", confirm_panel),
                        ("MainPanel", main_panel), ("DeathPanel", death_panel), ("DialogPanel", dialog_panel)]:
        write(f"Prefabs/UI/Panel/{name}.json", template(build()))
    write("Scenes/Start.json", start_scene())


if __name__ == "__main__":
    main()
