#!/usr/bin/python3
"""Writes Level3 as a Tiled 1.8 map (content/Scenes/Level3.tmj), its tileset, the slow-motion zone's
template and the engine templates of its look (the deep backdrop, the key, the ice bridge).

Run: /usr/bin/python3 tools/gen_level3.py
after the art (tools/gen_art.py) and the mechanism templates (tools/gen_mechanism_templates.py).
The level is described in world tiles (x to the right, y upward; the player starts at the origin,
standing on ground whose top is y = -1). Most of it runs on a floor at y = -2.

Slow motion, dashes, an updraft and its ice bridge, falling icicles, a turning platform, blinking ice over
black water, patrols and a turret that guards the key: each idea has a tip before it. The numbers follow
the shipped player: a run of 4.2 units per second, a jump of 7 (2.27 high, 5.4 across), 10 in the updraft
(4.6 high), a dash of 11 for 0.18 s that stops any fall.
"""

import json
from pathlib import Path

from level_pieces import Pieces, link
from tiled_level import TiledLevel, prop, template, tileset, write_json

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

X_MIN, X_MAX = -8, 246
Y_MIN, Y_MAX = -14, 16
FLOOR = -2

LEVEL3_TILES = {"ground_top", "ground_fill", "ground_left_top", "ground_right_top", "ground_left",
                "ground_right", "stone_wall", "stone_wall_top", "brick_bg", "paddle_0", "paddle_1", "paddle_2"}

# The brick wall draws far back, so that the ice bridge can hide in the floor (below the ground tiles) and
# still show over the pit (above the bricks).
level = TiledLevel(X_MIN, X_MAX, Y_MIN, Y_MAX, tiles="../Tilesets/level3.tsj", backgroundcolor="#05070d",
                   background_order=-120)
MECHANISMS_TILECOUNT = json.loads((CONTENT / "Tilesets/mechanisms.tsj").read_text(encoding="utf-8"))["tilecount"]
earth, wall, place = level.earth, level.wall, level.place


pieces = Pieces(level, FLOOR)
mechanism, tip, firewood, torch = pieces.mechanism, pieces.tip, pieces.firewood, pieces.torch
marker, walker, slow_zone = pieces.marker, pieces.walker, pieces.slow_zone


# --- the ground ----------------------------------------------------------------------------------------
wall(-8, -7, Y_MAX)                  # the cave wall behind the start
earth(-6, 15, -1)                    # the start: a cold gallery
earth(-6, 18, Y_MAX, 9)              # its low ceiling
# The first dash: a chasm seven wide, the far side a step lower.
earth(16, 20, -1)
# 21..27: the chasm
earth(28, 52, FLOOR)                 # the first patrol
# The overlapping zones: two chasms of seven with an island between.
# 53..59, then the island 60..64, then 65..71
earth(60, 64, FLOOR)
earth(72, 100, FLOOR)                # a torch; the updraft and its ledges
earth(90, 92, 2, 1)                  # the ledges of the climb, four and eight above the floor
earth(95, 97, 6, 5)
earth(90, 93, 10, 9)                 # the top, with the spark
# The ice bridge's tunnel: rock down to two above the floor, a pit of four below.
earth(101, 112, Y_MAX, FLOOR + 2)
# 104..107: the pit under the bridge
earth(101, 103, FLOOR)
earth(108, 131, FLOOR)               # out of the tunnel; the icicle corridor
earth(113, 131, Y_MAX, FLOOR + 5)    # the corridor's ceiling
earth(132, 137, FLOOR)               # the turning platform's side
earth(134, 137, 4, 3)                # its button's ledge, six above the floor
# 138..146: the chasm the turning platform crosses, as far as it rises
earth(147, 174, FLOOR)               # the second patrol
# 175..195: the black pool under the blinking ice
earth(175, 195, FLOOR - 2)
level.spikes(175, 195, FLOOR - 2)
earth(196, 243, FLOOR)               # the frog, a torch, the turret and the key, the exit
earth(214, 219, FLOOR + 1)           # the turret's rock, in two steps
earth(217, 219, FLOOR + 2)
wall(244, 245, Y_MAX)                # the end of the cave
level.finish_ground()
level.bricks(-3, 6)

# --- the scene -----------------------------------------------------------------------------------------
place("", 0, 0, name="Origin")
place("Prefabs/Player", 0, 0, name="Player")
place("Prefabs/Level/LevelCamera", 0, 0, name="Main Camera",
      props=[prop("Camera.backgroundColor", "#ff05070d", "color"),
             prop("CameraFollow.offset", {"x": 0, "y": 0.8}, "class"),
             prop("CameraFollow.useBounds", True),
             prop("CameraFollow.boundsMin", {"x": X_MIN, "y": -8}, "class"),
             prop("CameraFollow.boundsMax", {"x": X_MAX, "y": Y_MAX}, "class")])
place("Prefabs/Level/DeepBackdrop", 0, 0, name="Backdrop")
place("Canvas", 0, 0, name="Canvas")
place(None, 0, 6, name="ObjectPool", template="../Templates/object_pool.tj")

# The start.
tip(2.5, "洞穴越来越深，也越来越冷。留意火把和木柴，别让火焰熄灭。", y=1)
firewood(9.5, -0.5)

# The first dash.
tip(13.5, "慢动作区域里会出现冲刺按钮（触屏点按钮，键盘 Shift 或 L，手柄 RB）。", y=1)
tip(17.5, "按住方向再冲刺：起跳后、落下前冲刺，就能飞过深渊。每进入一次区域只能冲刺一次。", y=1, width=2)
slow_zone("SlowZone1", 16, 29, -4, 6, 0.8)
torch(31.5)

# The first patrol, between the first dash and the overlapping zones.
tip(33.5, "巡逻的守卫看见你就会开枪，走近了还会追来。跳过它，别停留！")
walker("Walker1", (40, 46), (36, 50), 43)

# The overlapping zones: the second (slower) zone lies over the end of the first, so the island between
# the chasms gives a second dash. Leaving either zone puts time back to normal.
tip(48.5, "两片慢动作区域重叠：走进新区域能再冲刺一次，但离开任何一片，时间都会恢复正常。")
slow_zone("SlowZoneA", 49, 73, FLOOR - 3, FLOOR + 8, 0.8)
slow_zone("SlowZoneB", 61, 77, FLOOR - 3, FLOOR + 8, 0.6)
firewood(62.5, FLOOR + 0.5)
torch(76.5)
firewood(79.5, FLOOR + 0.5)

# The updraft: its first entry lifts the jump to 10 for the climb to the spark, its second puts the jump
# back to 7 and slides the ice bridge out over the tunnel's pit for six seconds.
tip(82.5, "走进上升气流能跳得更高。再穿过它一次，跳跃恢复正常，前方的冰桥也会伸出来。")
bridge = mechanism("slide_block", "IceBridge", 102, FLOOR - 0.25, (4, 0.5),
                   [prop("moveX", True), prop("moveDistance", 4.0), prop("speed", 3.0), prop("ifBack", True),
                    prop("stayTime", 6.0), prop("BackSpped", 0.5),
                    prop("SpriteRenderer.sprite", "../Sprites/Mechanics/ice_bridge.png", "file"),
                    prop("SpriteRenderer.sortingOrder", -110)])
mechanism("jump_zone", "Updraft", 87, FLOOR + 2.75, (2, 5.5), [link("effectObjects", bridge)])
place("Prefabs/Items/sky_spark", 91.5, 10.5, (0.8, 0.8), "妄想突破天际的火光")
firewood(96.5, 6.5)

# The icicle corridor.
tip(110.5, "头顶的冰锥会在你经过时落下。一口气跑过去，别停在下面！")
for i, x in enumerate(range(116, 131, 3)):
    mechanism("hanging_block", f"Icicle{i + 1}", x + 0.5, FLOOR + 4.3, (1, 1))
firewood(123.5, FLOOR + 0.5)

# The turning platform: it first lifts the player to the button's ledge; the button turns it to the right,
# and after it has come back down it ferries the player over the chasm.
tip(133.5, "站上平台它就会移动。升到顶时按下按钮，它会转向，带你越过深渊。")
turner = mechanism("turn_platform", "Turner", 139.5, FLOOR - 0.25, (3, 0.5),
                   [prop("direction", 1), prop("moveDistance", 6.0), prop("speed", 2.0), prop("canLeft", False),
                    prop("canDown", False), prop("backTime", 1.0), prop("baskSpeed", 3.0)])
mechanism("button", "TurnButton", 135.5, 4.1875, (1, 0.375), [link("effectObjects[0]", turner)])
firewood(136.5, 4.5)

# The second patrol waits past where the turning platform lands; it gives chase only once the player is on
# the floor, so that it never pushes a rider off the platform.
tip(149.5, "又一个巡逻的守卫。在它的警戒范围里，它会一直追着你开枪。")
walker("Walker2", (151, 156), (149, 162), 154)
torch(153.5)

# Blinking ice over the black pool: three stepping stones of three blocks, three apart. Each shows for
# 2.5 s out of 5, the next one 1.6 s after the one before: a player who jumps on from the end of a stone
# as soon as it is there is met by the next one, and may stand up to a second longer.
tip(172.5, "冰块会按节奏消失又出现。掉进黑色冰水，火焰会立刻熄灭！")
BLINK_PERIOD, BLINK_LAG = 2.5, 1.6
for stone, x0 in enumerate([178, 184, 190]):
    u = (-BLINK_LAG * stone) % (2 * BLINK_PERIOD)
    for k in range(3):
        mechanism("blink_block", f"BlinkIce{stone + 1}{'abc'[k]}", x0 + k + 0.5, FLOOR - 0.5, (1, 1),
                  [prop("period", BLINK_PERIOD), prop("isStart", u < BLINK_PERIOD),
                   prop("offsetTime", round(u % BLINK_PERIOD, 3))])
place("Prefabs/Items/little_frog", 200.5, FLOOR + 0.5, (0.8, 0.8), "想要游泳的小青蛙")
torch(204.5)

# The turret on its rock faces the way the player comes and never turns; the key waits behind it.
tip(208.5, "炮台只朝一个方向开火。冲上石台绕到它身后，钥匙就在那里。")
turret_low, turret_high = marker("patrol", "TurretSight1", 216, FLOOR - 1), marker("patrol", "TurretSight2", 220, FLOOR + 5)
place(None, 218.5, FLOOR + 2.5, (1, 1), "Turret", "../Templates/fixed_shooter.tj",
      [link("moveRangePoint1", turret_low), link("moveRangePoint2", turret_high), prop("initDirIsRight", False),
       prop("ifChangeDir", False)], tile=True)
place("Prefabs/Items/key", 224.5, FLOOR + 0.5, (0.8, 0.8), "钥匙")
firewood(226.5, FLOOR + 0.5)

tip(232.5, "前方就是出口。只有带着钥匙才能通过。")
place(None, 240.5, FLOOR + 2, (1, 4), "Exit", "../Templates/exit.tj",
      [prop("itemlist[0]", "钥匙"), prop("targetscene", "Level4")])
place("Prefabs/Level/OutOfRange", (X_MIN + X_MAX) / 2, Y_MIN - 2, (X_MAX - X_MIN + 40, 4), "OutOfRange")


# --- engine templates of the level's look ------------------------------------------------------------------
def backdrop():
    layers = [("Far", "far", 0.1, -300), ("Mid", "mid", 0.3, -290), ("Near", "near", 0.6, -280)]
    children = [{"name": "GlobalLight", "components": [
        {"type": "GlobalLight2D", "color": "#ff6f90c8", "intensity": 0.5}]}]
    children += [{"name": name, "components": [
        {"type": "ParallaxBackground", "image": f"Sprites/Background/level3_{image}", "factor": factor,
         "sortingOrder": order}]} for name, image, factor, order in layers]
    return {"kind": "template", "object": {"name": "Backdrop", "children": children}}


def key():
    return {"kind": "template", "object": {
        "name": "钥匙", "tag": "CollectAble", "layer": "Item",
        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Items/key", "sortingOrder": 8},
                       {"type": "BoxCollider", "size": [0.8, 0.8]}, {"type": "CollectAble"}],
        "children": [{"name": "Glow", "components": [
            {"type": "Light2D", "color": "#ffffd070", "radius": 1.8, "innerRadius": 0.2, "intensity": 0.7}]}]}}


def main():
    level.add_tileset("../Tilesets/mechanisms.tsj", MECHANISMS_TILECOUNT)
    level.write(CONTENT / "Scenes/Level3.tmj")
    write_json(CONTENT / "Tilesets/level3.tsj",
               tileset("level3", lambda t: f"../Tiles/Level3/{t}.png" if t in LEVEL3_TILES else f"../Tiles/{t}.png"))
    write_json(CONTENT / "Templates/slow_zone.tj",
               template("GameSpeedAdjust", 4, 4, [prop("prefab", "Prefabs/Level/SlowZone"),
                                                  prop("targetTimeScale", 0.8)]))
    write_json(CONTENT / "Prefabs/Level/DeepBackdrop.json", backdrop())
    write_json(CONTENT / "Prefabs/Items/key.json", key())


if __name__ == "__main__":
    main()
