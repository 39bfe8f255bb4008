#!/usr/bin/python3
"""Writes Level2, the machine caves, as a Tiled 1.8 map (content/Scenes/Level2.tmj), the tileset of its
machine tiles and pictures (content/Tilesets/machines.tsj) and the templates of its door and wall gears.

Run: /usr/bin/python3 tools/gen_level2.py
after the art (tools/gen_art.py) and the mechanism templates (tools/gen_mechanism_templates.py).
The level is described below in tiles (x to the right, y upward); the floor of the start is the row whose
top is y = 0 and the player starts standing on it (the "Origin" point, one tile up, is the world's
origin). The output opens and edits in Tiled; once edited by hand there, stop regenerating it.

The way through: a button opens the gate; a lift that swings up and down; burning planks over spikes; two
blinking stepping stones over a trench; a swinging platform over the abyss; a pulley down into the
machine hall, where the gear lies; a lift that climbs while ridden; a locked ferry and the button that
unlocks it; the turret that turns round, with "小心身后" behind it; then the spring pad up to the door
(the second way, for whoever carries "小心身后") or on along the floor to the exit (which needs the gear).
"""

import json
from pathlib import Path

from tiled_level import TILE, TiledLevel, link, prop, write_json

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

X_MIN, X_MAX = -8, 246
Y_MIN, Y_MAX = -14, 20
# Tile rows are one above world rows: the origin stands on the start's floor.
WORLD_DY = -1

MACHINE_TILES = ["iron_panel", "chain", "rail"]
MACHINE_PICTURES = ["door", "gear_big_0", "gear_small_0"]
PICTURE_FILES = {"door": "../Sprites/Level2/door.png", "gear_big_0": "../Sprites/Level2/gear_big_0.png",
                 "gear_small_0": "../Sprites/Level2/gear_small_0.png"}

# The iron wall sits furthest back; the gears turn in front of it, the chains and rails hang in front of them.
level = TiledLevel(X_MIN, X_MAX, Y_MIN, Y_MAX, background_order=-120)
MECHANISMS = json.loads((CONTENT / "Tilesets/mechanisms.tsj").read_text(encoding="utf-8"))
level.add_tileset("../Tilesets/mechanisms.tsj", MECHANISMS["tilecount"])
level.add_tileset("../Tilesets/machines.tsj", len(MACHINE_TILES) + len(MACHINE_PICTURES), MACHINE_TILES)
ENEMIES = json.loads((CONTENT / "Tilesets/enemies.tsj").read_text(encoding="utf-8"))
level.add_tileset("../Tilesets/enemies.tsj", ENEMIES["tilecount"])
machinery = level.layer("Machinery", [prop("collision", False), prop("sortingOrder", -110)])
earth, wall, planks, spikes = level.earth, level.wall, level.planks, level.spikes
place, mechanism = level.place, level.mechanism

# --- the ground -----------------------------------------------------------------------------------------
# Jumps are sized for the player's jump: 2.27 units high, about 5.4 across at a run.
wall(-8, -7, Y_MAX)                 # the cave wall behind the start
earth(-6, 27, 0)                    # the start, the button and the gate
wall(21, 21, Y_MAX, 2)              # the wall the gate closes
earth(28, 30, 1)                    # a step to get down onto the swinging lift from
earth(31, 33, -2)                   # the lift's shaft: it never comes down onto a player who fell in,
earth(34, 34, 0)                    # and a pillar beside it leads back onto it
earth(35, 47, 5)                    # the shelf it reaches, a step down from its top; the first torch
earth(48, 63, 1)                    # spikes under the burning bridge, whose spans are one jump each
spikes(48, 63, 1)
planks(48, 51, 4)
earth(52, 53, 5)
planks(54, 57, 4)
earth(58, 59, 5)
planks(60, 63, 4)
earth(64, 76, 5)                    # the blinking stepping stones, over a trench
earth(77, 85, 1)
earth(77, 77, 3)                    # the step out of the trench, back to the start of the stones
earth(86, 89, 5)                    # the swinging platform, over the abyss: a step down onto it and one
earth(90, 95, 6)                    # off it, so that its ends never have to meet an edge
earth(110, 113, 4)                  # the second torch
earth(114, 117, 5)                  # the pulley's shafts
earth(118, 148, -5)                 # the machine hall's floor
earth(122, 122, 5, -2)              # between the shafts, hanging from above
earth(127, 148, Y_MAX, 0)           # the rock above the hall: the only way on is down
earth(140, 143, 0, -3)              # a low passage: the gear cannot be jumped over
earth(149, 151, -5)                 # the climbing lift's shaft
earth(152, 160, 5)                  # the ferry's button
earth(174, 185, 5)                  # the turret's gallery, with a ditch where it cannot see
earth(186, 188, 3)
earth(189, 200, 5)
earth(201, 241, 0)                  # the spring pad's hall, and the exit
earth(207, 208, 1)                  # a step to jump onto the pad from
earth(214, 235, 8, 7)               # the upper way, to the door
wall(236, 238, Y_MAX, 8)            # the wall the door is set in
wall(242, 245, Y_MAX)               # the end of the cave
level.finish_ground()

# --- the look: iron plates, gears, chains and rails -----------------------------------------------------
level.bricks(-6, 13, "iron_panel")
# Windows in the iron, where the hall's giant wheels show far behind.
for x0, x1, y0, y1 in [(96, 110, -1, 13), (160, 175, 0, 13), (207, 236, 10, 13)]:
    for x in range(x0, x1):
        for y in range(y0, y1):
            level.background.cells.pop((x, y), None)
# Rails along the walls at head height and above, with chains hanging from them: (from x, to x, y, the
# chains' x and their lengths).
RAILS = [(-6, 20, 7, [(3, 2), (11, 3), (18, 2)]), (35, 47, 11, [(38, 3), (45, 2)]),
         (64, 95, 11, [(70, 3), (81, 4), (90, 2)]), (110, 126, 11, [(114, 3)]), (128, 148, -1, [(133, 2)]),
         (152, 160, 11, [(158, 3)]), (174, 200, 10, [(180, 2), (199, 3)]), (201, 241, 6, [(203, 2), (228, 3)])]
for x0, x1, y, chains in RAILS:
    for x in range(x0, x1 + 1):
        if (x, y) not in level.solid:
            machinery.set(x, y, "rail")
    for x, length in chains:
        for k in range(1, length + 1):
            machinery.set(x, y - k, "chain")

# --- the scene -------------------------------------------------------------------------------------------
TIPS = [
    (2.5, 0, "这里是机器洞窟。古老的齿轮还在转动：会动的机关能帮你前进，也会挡住你的路。"),
    (12.5, 0, "踩下地上的按钮，前面的闸门就会打开。这个按钮只能踩一次，闸门开了就不会再关上。"),
    (26.5, 0, "升降台会不停地上下移动。等它降到台阶下面时走下去站上它，升到高处时走到右边的平台上。"),
    (44.5, 5, "木板桥踩上去就会燃烧，下面是会熄灭火焰的尖刺。别停下，一口气跑过去！"),
    (74.0, 5, "闪烁的石块时隐时现，虚线框是它们出现的地方。看准时机再跳；掉下去就从左边的台阶爬回来。"),
    (94.0, 6, "摆动的平台会左右往复。等它来到脚下再跳下去，到了对岸就走下来。"),
    (115.5, 5, "滑轮平台：站上去的一边会下沉，另一边就会升起。乘它下到机器大厅里去。"),
    (129.5, -5, "出口的机器缺了一个齿轮。前面的矮通道里就有一个，带上它！"),
    (146.5, -5, "这座升降台只在你站在上面时上升，到顶后会自己降回来。"),
    (155.5, 5, "这块平台被锁住了，它上面有锁的标记。踩一下按钮就能解锁；再踩一次，它又会锁上。"),
    (179.5, 5, "前面的炮台每隔一会儿就转身，它看不见身后。躲在坑里等它背过身去，再走到它身后；它转回来的一瞬间，从它头上跳过去！"),
    (204.5, 0, "弹簧板会把落在上面的你高高弹起。从台阶上跳到弹簧板上，飞向上方的平台。"),
    (217.5, 8, "这扇门通往另一条路，只为察觉到身后危险的人打开。"),
    (232.5, 0, "前面就是出口。带着齿轮才能启动它。"),
]


def at(x, y):
    """World coordinates of a tile-space point, for values the engine reads (camera bounds)."""
    return {"x": x, "y": y + WORLD_DY}


place("", 0, 1, name="Origin")
place("Prefabs/Player", 0, 1, name="Player")
place("Prefabs/Level/LevelCamera", 0, 1, name="Main Camera",
      props=[prop("CameraFollow.useBounds", True),
             prop("CameraFollow.boundsMin", at(X_MIN, -9), "class"),
             prop("CameraFollow.boundsMax", at(X_MAX, Y_MAX), "class")])
place("Prefabs/Level/MachineBackdrop", 0, 1, name="Backdrop")
place("Canvas", 0, 1, name="Canvas")
for x, floor, text in TIPS:
    place(None, x, floor + 2, (3, 4), "TipZone", "../Templates/tip.tj", [prop("displaytext", text)])

# The gears turning in the wall, behind the machinery.
for x, y in [(8, 4.5), (44, 8), (79, 9), (120, 10), (136, -2.5), (190, 9), (222, 4)]:
    mechanism("wall_gear", "WallGear", x, y, (3, 3))
# Each small wheel meshes with the big one beside it.
for x, y in [(9.6, 3.3), (45.6, 9.2), (80.6, 7.8), (137.6, -1.3), (188.4, 10.2)]:
    mechanism("wall_gear_small", "WallGearSmall", x, y, (1.5, 1.5))

# The button opens the gate for good: it slides up into the wall, behind the wall's tiles.
gate = mechanism("slide_block", "Gate", 21.5, 1, (1, 2), [prop("SpriteRenderer.sortingOrder", -105)])
mechanism("button", "GateButton", 16, 0.1875, (1, 0.375), [link("effectObjects[0]", gate)])
mechanism("swing_updown", "SwingLift", 32.5, -0.25, (3, 0.5),
          [prop("period", 3.0), prop("upDistance", 6.0), prop("downDistance", 0.0)])
# The stones: the first shows after 2.5 s, the second hides after 1.25 s; both stand for 2.5 s at a time,
# so that in every 5 s the first shows, then both, then the second alone.
mechanism("blink_block", "StoneA", 79.5, 4.5, (1, 1), [prop("period", 2.5), prop("isStart", False)])
mechanism("blink_block", "StoneB", 83.5, 4.5, (1, 1),
          [prop("period", 2.5), prop("isStart", True), prop("offsetTime", 1.25)])
mechanism("swing_leftright", "Swing", 103, 4.75, (3, 0.5),
          [prop("period", 3.5), prop("leftDistance", 5.5), prop("rightDistance", 5.5)])
# The pulley: A sinks from half a tile below the ground to the hall floor while B rises from it; each side
# keeps half a tile from the shaft's walls. The wheels hang at the same height.
pulley_a = mechanism("pulley_platform", "PulleyA", 120, 4.25, (3, 0.5),
                     [prop("speed", 2.5), prop("PulleyWheel.height", 3.0)])
pulley_b = mechanism("pulley_platform", "PulleyB", 125, -4.75, (3, 0.5),
                     [prop("speed", 2.5), prop("PulleyWheel.height", 12.0)])
pulley_a["properties"].append(link("adjoinPlatform", pulley_b))
pulley_b["properties"].append(link("adjoinPlatform", pulley_a))
# It climbs only while ridden and goes back down when left: never stranded out of reach.
mechanism("lock_platform_v", "ClimbLift", 150.5, -4.75, (3, 0.5),
          [prop("distance", 9.5), prop("speed", 2.5), prop("ifBack", True), prop("ifBackImmidiately", True),
           prop("backTime", 2.0), prop("baskSpeed", 3.0)])
ferry = mechanism("lock_platform_h", "Ferry", 162.5, 4.75, (3, 0.5),
                  [prop("distance", 10.0), prop("speed", 2.5), prop("ifBack", True), prop("backTime", 1.5),
                   prop("baskSpeed", 3.0), prop("Lock", True)])
mechanism("button", "FerryButton", 157, 5.1875, (1, 0.375),
          [link("effectObjects[0]", ferry), prop("ifCanTouchManyTimes", True)])
mechanism("spring_pad", "Spring", 211.5, 0.25, (1, 0.5))

# The turret on the gallery turns round every three seconds. It sees along the gallery only (its markers'
# y bound the band): not into the ditch before it, nor down into the hall after it.
place(None, 0, 7, name="ObjectPool", template="../Templates/object_pool.tj")
turret_low = mechanism("patrol_marker", "TurretSightLow", 192, 4.8, (0.5, 0.5))
turret_high = mechanism("patrol_marker", "TurretSightHigh", 197, 7.5, (0.5, 0.5))
mechanism("fixed_shooter", "Turret", 194.5, 5.5, (1, 1),
          [link("moveRangePoint1", turret_low), link("moveRangePoint2", turret_high), prop("ifChangeDir", True)])

for x, y in [(7.5, 0.5), (68.5, 5.5), (92.5, 6.5), (134.5, -4.5), (154.5, 5.5), (183.5, 5.5), (222.5, 8.5),
             (226.5, 0.5)]:
    place(None, x, y, (0.8, 0.8), "firewood", "../Templates/firewood.tj")
for x, y in [(40.5, 6.2), (112.5, 5.2), (131.5, -3.8), (177.5, 6.2)]:
    place(None, x, y, (2.2, 2.4), "Torch", "../Templates/torch.tj")
place("Prefabs/Items/gear", 141.5, -4.5, (0.8, 0.8), "齿轮")
place("Prefabs/Items/watch_behind", 197.5, 5.5, (0.8, 0.8), "小心身后")
place(None, 239.5, 2, (1, 4), "Exit", "../Templates/exit.tj",
      [prop("itemlist[0]", "齿轮"), prop("targetscene", "Level3")])
place(None, 235.5, 9.5, (1, 3), "Door", "../Templates/door.tj",
      [prop("itemlist[0]", "小心身后"), prop("targetscene", "SecondMission")], tile=True)
place("Prefabs/Level/OutOfRange", (X_MIN + X_MAX) / 2, Y_MIN - 2, (X_MAX - X_MIN + 40, 4), "OutOfRange")


# --- the tileset and templates ---------------------------------------------------------------------------

def tile_entry(i, image, w, h, props=()):
    entry = {"id": i, "image": image, "imagewidth": w, "imageheight": h}
    if props:
        entry["properties"] = list(props)
    return entry


PICTURE_SIZES = {"door": (TILE, 3 * TILE), "gear_big_0": (3 * TILE, 3 * TILE),
                 "gear_small_0": (TILE * 3 // 2, TILE * 3 // 2)}
tileset = {
    "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "machines", "columns": 0,
    "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "margin": 0, "spacing": 0,
    "tilewidth": 3 * TILE, "tileheight": 3 * TILE, "tilecount": len(MACHINE_TILES) + len(MACHINE_PICTURES),
    "tiles": [tile_entry(i, f"../Tiles/{name}.png", TILE, TILE, [prop("collision", False)])
              for i, name in enumerate(MACHINE_TILES)]
    + [tile_entry(len(MACHINE_TILES) + i, PICTURE_FILES[name], *PICTURE_SIZES[name])
       for i, name in enumerate(MACHINE_PICTURES)],
}


def picture_template(cls, picture, props=()):
    w, h = PICTURE_SIZES[picture]
    o = {"type": cls, "gid": len(MACHINE_TILES) + MACHINE_PICTURES.index(picture) + 1, "width": w, "height": h,
         "rotation": 0, "visible": True, "name": ""}
    if props:
        o["properties"] = list(props)
    return {"type": "template", "tileset": {"firstgid": 1, "source": "../Tilesets/machines.tsj"}, "object": o}


TEMPLATES = {
    # The exit that is bumped into: a solid door whose typed fields show in the editor.
    "door.tj": picture_template("SwitchScene", "door",
                                [prop("prefab", "Prefabs/Level/Door"), prop("checkitem", True)]),
    "wall_gear.tj": picture_template("Prefabs/Level/WallGear", "gear_big_0"),
    "wall_gear_small.tj": picture_template("Prefabs/Level/WallGearSmall", "gear_small_0"),
}


def main():
    write_json(CONTENT / "Tilesets/machines.tsj", tileset)
    for name, document in TEMPLATES.items():
        write_json(CONTENT / "Templates" / name, document)
    level.write(CONTENT / "Scenes/Level2.tmj")


if __name__ == "__main__":
    main()
