#!/usr/bin/python3
"""Writes Level4 as a Tiled 1.8 map (content/Scenes/Level4.tmj), its tileset, the dark zone's template and
the engine templates of its look (the throne hall's backdrop, the dark zone).

Run: /usr/bin/python3 tools/gen_level4.py
after the art (tools/gen_art.py) and the mechanism templates (tools/gen_mechanism_templates.py).
The level is described in world tiles (x to the right, y upward; the player starts at the origin,
standing on ground whose top is y = -1).

The last level, the buried throne halls: every machine of the caves comes back, harder. A gate that stays
open only for a moment, a dark room lit by nothing but the player's own fire, where the dark crown lies
between beds of shards; a longer burning bridge, a faster lift, four blinking stones over a deadly pool,
the swing, the pulley down into a maze that holds both halves of the maze map side by side, a lift that
climbs out of it and a locked ferry; the turret that turns round; a patrol before a slow-motion dash; the
updraft, its bridge and the falling blocks; the turning platform, and the spring pad up into the throne
room, where the old flame sleeps, past which the way leads home.

The numbers follow the shipped player: a run of 4.2 units per second, a jump of 7 (2.27 high, 5.4 across),
10 in the updraft (4.6 high), a dash of 11 for 0.18 s that stops any fall; the spring pad throws it more
than eight high.
"""

import json
from pathlib import Path

from level_pieces import Pieces, link
from tiled_level import TiledLevel, prop, template, tileset, write_json

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

X_MIN, X_MAX = -8, 436

# What the old flame on the throne says: the end of the story.
ENDING_TEXT = ("你终于来了，小火苗。我是最初的火焰，在这王座上等了很久很久。你穿过了黑暗、迷宫和所有的机关，"
               "心里的火却一直没有熄灭。去吧，把这份光带回洞外的世界——余烬终会重新燃起。")
ENDING_LENGTH = 15.0  # seconds
Y_MIN, Y_MAX = -14, 18

LEVEL4_TILES = {"ground_top", "ground_fill", "ground_left_top", "ground_right_top", "ground_left",
                "ground_right", "stone_wall", "stone_wall_top", "brick_bg", "paddle_0", "paddle_1", "paddle_2",
                "wood_plateform_0", "wood_plateform_1", "wood_plateform_2"}

level = TiledLevel(X_MIN, X_MAX, Y_MIN, Y_MAX, tiles="../Tilesets/level4.tsj", backgroundcolor="#06040a",
                   background_order=-120)
MECHANISMS_TILECOUNT = json.loads((CONTENT / "Tilesets/mechanisms.tsj").read_text(encoding="utf-8"))["tilecount"]
earth, wall, place, planks, spikes = level.earth, level.wall, level.place, level.planks, level.spikes

pieces = Pieces(level, -1)
mechanism, tip, firewood, torch, item = pieces.mechanism, pieces.tip, pieces.firewood, pieces.torch, pieces.item

# --- the ground ----------------------------------------------------------------------------------------
wall(-8, -7, Y_MAX)                  # the hall's wall behind the start
earth(-6, 21, -1)                    # the start, the button and the gate
wall(21, 21, Y_MAX, 1)               # the wall the gate closes
# The dark room: a low ceiling, two beds of shards a jump wide, the crown on a step between them.
earth(22, 50, Y_MAX, 4)
earth(22, 31, -1)
earth(32, 34, -3)
spikes(32, 34, -3)
earth(35, 41, -1)
earth(42, 44, 0)
earth(45, 47, -1)
earth(48, 50, -3)
spikes(48, 50, -3)
# The burning bridge: three spans of five planks over shards, an island of one between them.
earth(51, 54, -1)
earth(55, 70, -5)
spikes(55, 70, -5)
planks(55, 59, -2)
earth(60, 60, -1)
planks(61, 65, -2)
earth(66, 66, -1)
planks(67, 70, -2)
earth(71, 73, -1)
# The swinging lift: a step to get down onto it from, its shaft, a pillar beside it, the shelf it reaches.
earth(74, 76, 0)
earth(77, 79, -3)
earth(80, 80, -1)
earth(81, 93, 4)
# Four blinking stones over a pool of shards.
earth(94, 120, 2)
spikes(94, 120, 2)
earth(121, 124, 4)                   # the swing, over the abyss: a step down onto it, one up off it
earth(125, 130, 5)
earth(145, 148, 3)                   # the far side, a torch
# The pulley down into the maze.
earth(149, 152, 4)                   # its shafts
earth(157, 157, 4, -3)               # between them, hanging from above
earth(153, 159, -6)                  # the hall's floor where the pulley lands
earth(162, 199, Y_MAX, -1)           # the rock above the maze
# The maze: an upper corridor (floor -6) over a lower one (floor -10). The upper one is cut by a wall:
# a hole before it drops to the lower corridor, where the two halves of the map lie side by side at its
# left end and stairs climb back up beyond the wall. A second hole further on drops to the lower
# corridor's far part and the lift out; past it, the upper corridor ends blind.
earth(160, 199, -10)
earth(160, 165, -6, -7)
# 166..167: the first hole
earth(168, 174, -6, -7)
earth(171, 172, -1, -6)              # the wall
# 175..181: the stairs' hole, over three steps of two
earth(176, 177, -9, -10)
earth(178, 179, -8, -10)
earth(180, 181, -7, -10)
earth(182, 189, -6, -7)
# 190..191: the second hole
earth(192, 199, -6, -7)
earth(199, 199, -1, -7)              # the blind end
# The lift that climbs out of the maze, and the ferry's shelf.
earth(200, 202, -10)
earth(203, 211, 4)
# 212..224: the ferry's crossing
earth(225, 236, 4)                   # the turret's gallery, with a ditch out of its sight
earth(237, 239, 2)
earth(240, 251, 4)
# Down onto the patrol's floor; the slow-motion dash over a chasm.
earth(252, 276, -2)
earth(277, 281, -1)
# 282..288: the chasm
earth(289, 317, -2)                  # a torch, the updraft and its ledges
earth(307, 309, 2, 1)
earth(312, 314, 6, 5)
earth(307, 310, 10, 9)
earth(318, 329, Y_MAX, 0)            # the bridge's tunnel, a pit of four below it
earth(318, 320, -2)
# 321..324: the pit under the bridge
earth(325, 348, -2)                  # the falling blocks' corridor
earth(330, 348, Y_MAX, 3)
earth(349, 354, -2)                  # the turning platform's side and its button's ledge
earth(351, 354, 4, 3)
# 355..363: the chasm the turning platform crosses
earth(364, 376, -2)                  # the spring pad's hall
earth(370, 371, -1)
earth(377, 432, 6)                   # the cliff the pad throws the player onto, and the throne room
earth(377, 432, Y_MAX, 15)           # the throne room's vault
wall(433, 435, Y_MAX)                # the end of the halls
level.finish_ground()
level.bricks(-6, 12)

# --- the scene -----------------------------------------------------------------------------------------
place("", 0, 0, name="Origin")
place("Prefabs/Player", 0, 0, name="Player")
place("Prefabs/Level/LevelCamera", 0, 0, name="Main Camera",
      props=[prop("Camera.backgroundColor", "#ff06040a", "color"),
             prop("CameraBlender.blendTime", 0.8),  # by name, as Tiled saves them: it adds the component
             prop("CameraFollow.offset", {"x": 0, "y": 0.8}, "class"),
             prop("CameraFollow.useBounds", True),
             prop("CameraFollow.boundsMin", {"x": X_MIN, "y": Y_MIN + 1}, "class"),
             prop("CameraFollow.boundsMax", {"x": X_MAX, "y": Y_MAX}, "class")])
place("Prefabs/Level/ThroneBackdrop", 0, 0, name="Backdrop")
place("Canvas", 0, 0, name="Canvas")
place(None, 0, 6, name="ObjectPool", template="../Templates/object_pool.tj")

# The start and the gate: the button opens it for three seconds only.
tip(2.5, "这里是洞穴最深处的王座大厅。所有见过的机关都在这里等着你，而且更难了。", y=1)
firewood(6.5, -0.5)
tip(9.5, "这个按钮只让闸门打开一小会儿。踩下去就一直往前跑！", y=1)
gate = mechanism("slide_block", "Gate", 21.5, 0, (1, 2),
                 [prop("moveDistance", 2.0), prop("speed", 3.0), prop("ifBack", True), prop("stayTime", 2.5),
                  prop("BackSpped", 1.0), prop("SpriteRenderer.sortingOrder", -105)])
mechanism("button", "GateButton", 13, -0.8125, (1, 0.375),
          [link("effectObjects[0]", gate), prop("ifCanTouchManyTimes", True)])

# The dark room: the hall's light does not reach in.
tip(24.5, "这间屋子一丝光也没有，只有你自己的火焰照亮脚下。看清紫晶尖刺再跳。", y=1)
place(None, 36.5, 1.5, (29, 5), "DarkRoom", "../Templates/dark_zone.tj", [prop("ambientFactor", 0.0)])
item("dark_crown", 43.5, 0.5, "四面无光的皇冠")
# Its one lamp hangs from the ceiling over the crown's step and sweeps a narrow cone across the floor; the
# rest of the room shows only by the player's own fire.
place(None, 39.5, 3.5, (1, 1), "DarkRoomLamp", "../Templates/spotlight.tj",
      [prop("Light2D.intensity", 0.9), prop("ViewCone.angle", 18.0), prop("ViewCone.facing", 270.0),
       prop("ViewCone.radius", 6.0), prop("ViewCone.sweepAngle", 70.0), prop("ViewCone.sweepPeriod", 5.0)])

# The burning bridge, longer than before.
torch(52.5)
tip(53.0, "更长的木板桥：每一段都会烧起来，中间只有一格落脚的石头。别停！")

# The swinging lift, quicker than the one in the machine caves.
tip(73.5, "升降台动得更快了。等它降下来时站上去，升到高处时走到右边的平台上。")
mechanism("swing_updown", "SwingLift", 78.5, -1.25, (3, 0.5),
          [prop("period", 2.6), prop("upDistance", 6.0), prop("downDistance", 0.0)])
firewood(86.5, 4.5)

# Four blinking stones of three blocks over shards, three apart. Each shows for 2.5 s out of 5, the next
# one 1.6 s after the one before: jumping on from the end of a stone as soon as it is there, the player is
# met by the next one.
tip(91.5, "四块闪烁的石块，下面是尖刺。等第一块出现，然后从每一块的尽头跳向下一块。", y=6)
BLINK_PERIOD, BLINK_LAG = 2.5, 1.6
for stone, x0 in enumerate([97, 103, 109, 115]):
    u = (-BLINK_LAG * stone) % (2 * BLINK_PERIOD)
    for k in range(3):
        mechanism("blink_block", f"Stone{stone + 1}{'abc'[k]}", x0 + k + 0.5, 3.5, (1, 1),
                  [prop("period", BLINK_PERIOD), prop("isStart", u < BLINK_PERIOD),
                   prop("offsetTime", round(u % BLINK_PERIOD, 3))])

# The swing over the abyss.
tip(129.0, "摆动的平台。等它来到脚下再跳下去，到了对岸就走下来。", y=7)
mechanism("swing_leftright", "Swing", 138, 3.75, (3, 0.5),
          [prop("period", 3.5), prop("leftDistance", 5.5), prop("rightDistance", 5.5)])
firewood(127.5, 5.5)
torch(146.5, 3)

# The pulley: A sinks from half a tile below the ground to the maze's floor while B rises from it.
tip(150.5, "滑轮平台：站上去的一边会下沉，另一边就会升起。乘它下到迷宫里去。", y=6)
pulley_a = mechanism("pulley_platform", "PulleyA", 155, 3.25, (3, 0.5),
                     [prop("speed", 2.5), prop("PulleyWheel.height", 3.0)])
pulley_b = mechanism("pulley_platform", "PulleyB", 160, -5.75, (3, 0.5),
                     [prop("speed", 2.5), prop("PulleyWheel.height", 12.0)])
pulley_a["properties"].append(link("adjoinPlatform", pulley_b))
pulley_b["properties"].append(link("adjoinPlatform", pulley_a))

# The maze.
tip(158.5, "这是一座迷宫：有的路被墙挡住，有的洞通向下面。走错了也不要紧，总有路能回来。", y=-4)
item("maze_left", 161.5, -9.5, "迷宫中的左半块碎片")
item("maze_right", 163.0, -9.5, "迷宫中的右半块碎片")
tip(162.5, "地图的两半就在这里。两块都捡起来，才能拼成完整的迷宫地图。", y=-8)
firewood(170.5, -9.5)
firewood(196.5, -5.5)
firewood(185.5, -9.5)

# The lift out of the maze climbs only while ridden; the ferry is locked until its button is pressed.
tip(196.5, "这座升降台只在你站在上面时上升，到顶后会自己降回来。", y=-8)
mechanism("lock_platform_v", "ClimbLift", 201.5, -9.75, (3, 0.5),
          [prop("distance", 13.5), prop("speed", 2.5), prop("ifBack", True), prop("ifBackImmidiately", True),
           prop("backTime", 2.0), prop("baskSpeed", 3.0)])
tip(205.5, "渡船被锁住了。踩一下按钮解锁，再站上去；再踩一次，它又会锁上。", y=6)
ferry = mechanism("lock_platform_h", "Ferry", 213.5, 3.75, (3, 0.5),
                  [prop("distance", 10.0), prop("speed", 2.5), prop("ifBack", True), prop("backTime", 1.5),
                   prop("baskSpeed", 3.0), prop("Lock", True)])
mechanism("button", "FerryButton", 208, 4.1875, (1, 0.375),
          [link("effectObjects[0]", ferry), prop("ifCanTouchManyTimes", True)])
firewood(204.5, 4.5)

# The turret on the gallery turns round every three seconds; it sees along the gallery only.
torch(228.5, 4)
tip(231.5, "炮台会转身。躲在坑里等它背过身去，走到它身后；它转回来的一瞬间，从它头上跳过去！", y=6)
firewood(238.5, 2.5)
turret_low = pieces.marker("patrol", "TurretSightLow", 243, 3.8)
turret_high = pieces.marker("patrol", "TurretSightHigh", 248, 6.5)
place(None, 245.5, 4.5, (1, 1), "Turret", "../Templates/fixed_shooter.tj",
      [link("moveRangePoint1", turret_low), link("moveRangePoint2", turret_high), prop("ifChangeDir", True),
       prop("idleTime", 2.5)], tile=True)

# The patrol, and the slow-motion dash over a chasm right after it.
tip(255.5, "巡逻的守卫。跳过它，别停留！", y=0)
pieces.walker("Walker", (264, 270), (260, 274), 267, surface=-2, props=[prop("speed", 2.0)])
firewood(275.5, -1.5)
tip(279.5, "慢动作区域：起跳后、落下前冲刺，才能飞过这道深渊。", y=1)
pieces.slow_zone("SlowZone", 277, 290, -4, 6, 0.7)

# The updraft: its first entry lifts the jump for the climb to the firewood on top, its second puts the
# jump back and slides the bridge out over the tunnel's pit for six seconds.
torch(293.5, -2)
tip(299.5, "上升气流。爬上去拿木柴，再穿过气流一次，跳跃恢复正常，前方的桥也会伸出来。", y=0)
bridge = mechanism("slide_block", "Bridge", 319, -2.25, (4, 0.5),
                   [prop("moveX", True), prop("moveDistance", 4.0), prop("speed", 3.0), prop("ifBack", True),
                    prop("stayTime", 6.0), prop("BackSpped", 0.5), prop("SpriteRenderer.sortingOrder", -110)])
mechanism("jump_zone", "Updraft", 304, 0.75, (2, 5.5), [link("effectObjects", bridge)])
firewood(308.5, 10.5)
firewood(313.5, 6.5)

# The falling blocks' corridor.
tip(327.5, "头顶的石块会在你经过时落下。一口气跑过去！", y=0)
for i, x in enumerate(range(333, 348, 3)):
    mechanism("hanging_block", f"FallingBlock{i + 1}", x + 0.5, 2.3, (1, 1))

# The turning platform: up to the button's ledge, the button turns it, then over the chasm.
tip(350.5, "站上平台它就会移动。升到顶时按下按钮，它会转向，带你越过深渊。", y=0)
turner = mechanism("turn_platform", "Turner", 356.5, -2.25, (3, 0.5),
                   [prop("direction", 1), prop("moveDistance", 6.0), prop("speed", 2.0), prop("canLeft", False),
                    prop("canDown", False), prop("backTime", 1.0), prop("baskSpeed", 3.0)])
mechanism("button", "TurnButton", 352.5, 4.1875, (1, 0.375), [link("effectObjects[0]", turner)])
firewood(353.5, 4.5)

# The spring pad throws the player up the cliff into the throne room.
torch(366.5, -2)
tip(368.5, "弹簧板会把你高高弹起。从台阶上跳到弹簧板上，飞上悬崖。", y=0)
mechanism("spring_pad", "Spring", 374.5, -1.75, (1, 0.5))

# The throne room, where the old flame wakes as the player walks in and tells the end of the story: the
# cut-scene shows the whole room, then the old flame close up; its buttons replay and skip it.
tip(384.5, "王座上沉睡着古老的火焰。走过去看看吧。", y=8)
place("Prefabs/Level/Throne", 410.5, 8.0, (3, 4), "Throne")
place("Prefabs/Level/Brazier", 404.5, 7.0, (1, 2), "BrazierLeft")
place("Prefabs/Level/Brazier", 416.5, 7.0, (1, 2), "BrazierRight")
elder = place("Prefabs/Level/Elder", 410.5, 8.3, (2, 2), "Elder")
place("CreateDialog", 410.5, 9.0, name="ElderVoice",
      props=[prop("active", False), prop("width", 520.0), prop("height", 170.0), prop("textBoxWidth", 480.0),
             prop("textBoxHeight", 136.0), prop("fontSize", 22.0), prop("textColor", "#ffffe0a0", "color"),
             prop("showDeltaTime", 0.07), prop("offset[0]", -2), prop("offset[1]", 1), prop("text", ENDING_TEXT)])
place("CameraShot", 408.5, 10.0, name="EndingWide", props=[prop("size", 6.5)])
place("CameraShot", 410.5, 9.2, name="EndingClose", props=[prop("size", 3.2)])
cutscene = place("TimelineManager", 410.5, 13, name="Cutscene",
                 props=[prop("prefab", "Prefabs/Level/EndingCutscene"), link("animator", elder)])
place("CutsceneTrigger", 398.5, 8.5, (2, 5), "EndingTrigger",
      props=[prop("prefab", "Prefabs/Level/CutsceneTrigger"), link("timeline", cutscene)])
place(None, 428.5, 8, (1, 4), "Exit", "../Templates/exit.tj", [prop("targetscene", "Start")])
place("Prefabs/Level/OutOfRange", (X_MIN + X_MAX) / 2, Y_MIN - 2, (X_MAX - X_MIN + 40, 4), "OutOfRange")


# --- engine templates of the level's look ------------------------------------------------------------------
def backdrop():
    layers = [("Far", "far", 0.1, -300), ("Mid", "mid", 0.3, -290), ("Near", "near", 0.6, -280)]
    children = [{"name": "GlobalLight", "components": [
        {"type": "GlobalLight2D", "color": "#ff8a6cb8", "intensity": 0.5}]}]
    children += [{"name": name, "components": [
        {"type": "ParallaxBackground", "image": f"Sprites/Background/level4_{image}", "factor": factor,
         "sortingOrder": order}]} for name, image, factor, order in layers]
    return {"kind": "template", "object": {"name": "Backdrop", "children": children}}


def dark_zone():
    return {"kind": "template", "object": {
        "name": "DarkZone", "layer": "Trigger",
        "components": [{"type": "BoxCollider", "size": [4, 4], "isTrigger": True},
                       {"type": "DarkZone", "ambientFactor": 0.0, "fadeTime": 0.6}]}}


def throne():
    return {"kind": "template", "object": {
        "name": "Throne",
        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Level4/throne", "sortingOrder": -20}]}}


def brazier():
    frames = ["Sprites/Level4/brazier_lit_0"]
    return {"kind": "template", "object": {
        "name": "Brazier",
        "components": [{"type": "SpriteRenderer", "sprite": frames[0], "sortingOrder": -15},
                       {"type": "Animator", "controller": "Animations/Brazier.controller"}],
        "children": [{"name": "Glow", "position": [0, 0.6], "components": [
            {"type": "Light2D", "color": "#ffffb060", "radius": 5, "innerRadius": 0.8, "intensity": 1}]}]}}


def elder():
    return {"kind": "template", "object": {
        "name": "Elder",
        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Level4/elder_sleep_0", "sortingOrder": -12},
                       {"type": "Animator", "controller": "Animations/Elder.controller"}],
        "children": [{"name": "Glow", "components": [
            {"type": "Light2D", "color": "#ffffd890", "radius": 4, "innerRadius": 0.6, "intensity": 0.6}]}]}}


def elder_controller():
    return {"kind": "animatorController", "defaultState": "sleep", "states": [
        {"name": "sleep", "frames": {"prefix": "Sprites/Level4/elder_sleep_", "count": 4}, "frameRate": 3},
        {"name": "awake", "frames": {"prefix": "Sprites/Level4/elder_awake_", "count": 4}, "frameRate": 8}]}


def cutscene_button(name, caption, x):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [x, -118], "sizeDelta": [170, 52]},
        {"type": "Image", "sprite": "Sprites/UI/button_normal", "border": [8, 8, 8, 8]},
        {"type": "Button", "transition": "SpriteSwap", "highlightedSprite": "Sprites/UI/button_hover",
         "selectedSprite": "Sprites/UI/button_hover", "pressedSprite": "Sprites/UI/button_pressed",
         "onClick": [{"target": {"$ref": 1}, "component": "TimelineManager",
                      "method": "OnStartButtonClick" if name == "CutsceneStartButton" else "OnStopButtonClick"}]}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": caption, "fontSize": 24, "alignment": "MiddleCenter",
             "raycastTarget": False}]}]}


def ending_cutscene():
    """The cut-scene's player and its two buttons, shown by the cut-scene while it plays."""
    return {"kind": "template", "object": {
        "id": 1, "name": "Cutscene",
        "components": [{"type": "TimelineManager", "asset": "Timelines/Ending"}],
        "children": [{"name": "CutsceneControls", "active": False,
                      "components": [{"type": "Canvas", "sortOrder": 5}],
                      "children": [cutscene_button("CutsceneStartButton", "重看", -220),
                                   cutscene_button("CutsceneStopButton", "跳过", -30)]}]}}


def cutscene_trigger():
    return {"kind": "template", "object": {
        "name": "CutsceneTrigger", "layer": "Trigger",
        "components": [{"type": "BoxCollider", "size": [2, 4], "isTrigger": True}, {"type": "CutsceneTrigger"}]}}


def ending_timeline():
    t = ENDING_LENGTH
    return {"kind": "timeline", "duration": t, "tracks": [
        {"name": "Main Camera", "kind": "camera", "type": "Engine.Render.CameraBlender", "clips": [
            {"start": 0, "duration": 5.5, "shot": "EndingWide", "easeIn": 0.8},
            {"start": 5.0, "duration": t - 5.0, "shot": "EndingClose", "easeOut": 0.8}]},
        {"name": "Cast/Elder", "kind": "animation", "type": "Engine.Animation.Animator", "clips": [
            {"start": 0, "duration": 2.0, "state": "sleep"},
            {"start": 2.0, "duration": t - 2.0, "state": "awake"}]},
        {"name": "Elder speaks", "kind": "activation", "type": "Engine.Scene.SceneObject", "binding": "ElderVoice",
         "clips": [{"start": 2.5, "duration": t - 2.5}]},
        {"name": "Typing", "kind": "field", "type": "Embers.DialogFunction", "binding": "Canvas",
         "clips": [{"start": 3.0, "field": "ifShow", "value": True}]},
        {"name": "Buttons", "kind": "activation", "type": "Engine.Scene.SceneObject",
         "binding": "CutsceneControls", "clips": [{"start": 0, "duration": t}]}]}


def main():
    level.add_tileset("../Tilesets/mechanisms.tsj", MECHANISMS_TILECOUNT)
    level.write(CONTENT / "Scenes/Level4.tmj")
    write_json(CONTENT / "Tilesets/level4.tsj",
               tileset("level4", lambda t: f"../Tiles/Level4/{t}.png" if t in LEVEL4_TILES else f"../Tiles/{t}.png"))
    write_json(CONTENT / "Templates/dark_zone.tj",
               template("DarkZone", 4, 4, [prop("prefab", "Prefabs/Level/DarkZone"), prop("ambientFactor", 0.0),
                                           prop("fadeTime", 0.6)]))
    write_json(CONTENT / "Prefabs/Level/ThroneBackdrop.json", backdrop())
    write_json(CONTENT / "Prefabs/Level/DarkZone.json", dark_zone())
    write_json(CONTENT / "Prefabs/Level/Throne.json", throne())
    write_json(CONTENT / "Prefabs/Level/Brazier.json", brazier())
    write_json(CONTENT / "Prefabs/Level/Elder.json", elder())
    write_json(CONTENT / "Animations/Elder.controller.json", elder_controller())
    write_json(CONTENT / "Prefabs/Level/EndingCutscene.json", ending_cutscene())
    write_json(CONTENT / "Prefabs/Level/CutsceneTrigger.json", cutscene_trigger())
    write_json(CONTENT / "Timelines/Ending.json", ending_timeline())
    write_json(CONTENT / "Animations/Brazier.controller.json", {
        "kind": "animatorController", "defaultState": "burn",
        "states": [{"name": "burn", "frames": {"prefix": "Sprites/Level4/brazier_lit_", "count": 4},
                    "frameRate": 8}]})


if __name__ == "__main__":
    main()
