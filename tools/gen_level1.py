#!/usr/bin/python3
"""Writes Level1 as a Tiled 1.8 map (content/Scenes/Level1.tmj), its tileset and its object templates.

Run: /usr/bin/python3 tools/gen_level1.py
The level is described below in world tiles (x to the right, y upward; the player starts at the origin,
standing on ground whose top is y = -1). The output opens and edits in Tiled; once edited by hand there,
stop regenerating it.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
TILE = 32

# World extents in tiles.
X_MIN, X_MAX = -8, 169
Y_MIN, Y_MAX = -12, 12
WIDTH, HEIGHT = X_MAX - X_MIN, Y_MAX - Y_MIN

TILES = ["ground_top", "ground_fill", "ground_left_top", "ground_right_top", "ground_left", "ground_right",
         "stone_wall", "stone_wall_top", "brick_bg", "wood_plateform_0", "wood_plateform_1", "wood_plateform_2",
         "paddle_0", "paddle_1", "paddle_2"]
GID = {name: i + 1 for i, name in enumerate(TILES)}


class Grid:
    def __init__(self):
        self.cells = {}

    def set(self, x, y, name):
        if X_MIN <= x < X_MAX and Y_MIN <= y < Y_MAX:
            self.cells[(x, y)] = name

    def data(self):
        rows = []
        for y in range(Y_MAX - 1, Y_MIN - 1, -1):
            for x in range(X_MIN, X_MAX):
                name = self.cells.get((x, y))
                rows.append(GID[name] if name else 0)
        return rows


ground, interactive, background = Grid(), Grid(), Grid()
solid = set()


def earth(x0, x1, top, bottom=Y_MIN):
    """Solid ground columns x0..x1 (inclusive) whose surface is at `top` (cells up to top - 1)."""
    for x in range(x0, x1 + 1):
        for y in range(bottom, top):
            solid.add((x, y))


def wall(x0, x1, top, bottom=Y_MIN):
    for x in range(x0, x1 + 1):
        for y in range(bottom, top):
            ground.set(x, y, "stone_wall_top" if y == top - 1 else "stone_wall")


def planks(x0, x1, y):
    for x in range(x0, x1 + 1):
        piece = 0 if x == x0 else 2 if x == x1 else 1
        interactive.set(x, y, f"wood_plateform_{piece}")


def spikes(x0, x1, y):
    for x in range(x0, x1 + 1):
        piece = 0 if x == x0 else 2 if x == x1 else 1
        interactive.set(x, y, f"paddle_{piece}")


def finish_ground():
    """Picks top, edge and fill tiles from the shape of the solid cells."""
    for (x, y) in solid:
        air_above = (x, y + 1) not in solid
        left_open = (x - 1, y) not in solid
        right_open = (x + 1, y) not in solid
        if air_above:
            name = "ground_left_top" if left_open else "ground_right_top" if right_open else "ground_top"
        else:
            name = "ground_left" if left_open else "ground_right" if right_open else "ground_fill"
        ground.set(x, y, name)


# --- the level ------------------------------------------------------------------------------------
# Gaps are sized for the player's jump: 2.27 units high, about 5.4 across at a run.
wall(-8, -7, Y_MAX)                 # the cave wall behind the start
earth(-6, 11, -1)                   # start: run
earth(12, 17, 0)                    # a step: jump
# 18..21: the first pit (falling out kills)
earth(22, 34, 0)                    # firewood and the first torch
earth(35, 38, 1)
earth(39, 53, 0)                    # below the floating platforms
earth(41, 44, 3, 2)                 # floating platforms up to the flower
earth(46, 49, 5, 4)
planks(54, 65, -1)                  # the burning bridge over a pit
earth(66, 81, 0)                    # second torch
earth(82, 85, -1)                   # the paddle stretch: sunken spikes between stone pillars
spikes(82, 85, -1)
earth(86, 88, 1)
earth(89, 92, -1)
spikes(89, 92, -1)
earth(93, 95, 1)
earth(96, 99, -1)
spikes(96, 99, -1)
earth(100, 104, 0)                  # the two bridges: burning planks, a stone island, burning planks
planks(105, 113, -1)
earth(114, 116, 1)
planks(117, 125, 0)
earth(126, 165, 0)                  # third torch, the feather above, the exit
earth(136, 138, 1)                  # a step up to the feather's platforms
earth(139, 141, 3, 2)
earth(143, 144, 5, 4)
wall(166, 168, Y_MAX)               # the end of the cave
finish_ground()
for x in range(X_MIN, X_MAX):
    for y in range(-3, 5):
        if (x, y) not in solid:
            background.set(x, y, "brick_bg")

# Objects: (class, world x, world y, width, height in tiles or None for a point, properties)
TIPS = [
    (2.5, "用方向键、WASD 或左下角的摇杆左右移动。"),
    (9.5, "按空格键或右下角的按钮跳跃，跳上前面的台阶。"),
    (15.5, "小心脚下！掉进深渊，你的火焰就会熄灭。"),
    (24.5, "你的火焰会随时间慢慢减弱。捡起木柴可以恢复火焰。"),
    (31.5, "靠近火把把它点燃，站在燃烧的火把旁就能慢慢恢复火焰。"),
    (38.5, "跳上高处的平台，那里开着一朵奇异的花。"),
    (51.5, "木板被踩到后就会燃烧坠落，一口气跑过去！"),
    (79.5, "燃烧的尖刺会瞬间吞噬你的火焰，从石柱上跳过去！"),
    (101.5, "两座木板桥！在脚下的木板烧断之前，跳上中间的石台。"),
    (151.5, "前方就是出口。只有带着那朵花火才能通过。"),
]


def prop(name, value, kind=None):
    kind = kind or ("bool" if isinstance(value, bool) else "int" if isinstance(value, int)
                    else "float" if isinstance(value, float) else "string")
    p = {"name": name, "type": kind, "value": value}
    if kind == "class":
        p["propertytype"] = "Vec2"
    return p


objects = []


def place(cls, x, y, size=None, name="", template=None, props=()):
    """(x, y) is the object's centre in world tiles; a size in tiles makes it a rectangle."""
    o = {"id": len(objects) + 1, "name": name, "rotation": 0, "visible": True}
    if template:
        o["template"] = template
    else:
        o["type"] = cls
    if size:
        w, h = size
        o.update({"x": (x - w / 2 - X_MIN) * TILE, "y": (Y_MAX - (y + h / 2)) * TILE,
                  "width": w * TILE, "height": h * TILE})
    else:
        o.update({"x": (x - X_MIN) * TILE, "y": (Y_MAX - y) * TILE, "point": True})
    if props:
        o["properties"] = list(props)
    objects.append(o)
    return o


place("", 0, 0, name="Origin")
place("Prefabs/Player", 0, 0, name="Player")
place("Prefabs/Level/LevelCamera", 0, 0, name="Main Camera",
      props=[prop("CameraFollow.useBounds", True),
             prop("CameraFollow.boundsMin", {"x": X_MIN, "y": -7}, "class"),
             prop("CameraFollow.boundsMax", {"x": X_MAX, "y": Y_MAX}, "class")])
place("Prefabs/Level/Backdrop", 0, 0, name="Backdrop")
place("Canvas", 0, 0, name="Canvas")
for x, text in TIPS:
    place(None, x, 1.5, (3, 4), "TipZone", "../Templates/tip.tj", [prop("displaytext", text)])
for x, y in [(25.5, 0.5), (28.5, 0.5), (75.5, 0.5), (115.5, 1.5), (136.5, 1.5)]:
    place(None, x, y, (0.8, 0.8), "firewood", "../Templates/firewood.tj")
for x, y in [(32.5, 1.2), (71.5, 1.2), (130.5, 1.2)]:
    place(None, x, y, (2.2, 2.4), "Torch", "../Templates/torch.tj")
place("Prefabs/Items/spider_lily", 47.5, 5.5, (0.8, 0.8), "彼岸的花火")
place("Prefabs/Items/leap_feather", 143.5, 5.5, (0.8, 0.8), "绝境还生的一跃")
place(None, 162.5, 2, (1, 4), "Exit", "../Templates/exit.tj",
      [prop("itemlist[0]", "彼岸的花火"), prop("targetscene", "Level2")])
place("Prefabs/Level/OutOfRange", (X_MIN + X_MAX) / 2, -14, (X_MAX - X_MIN + 40, 4), "OutOfRange")


def tile_layer(layer_id, name, grid, props=()):
    layer = {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT,
             "opacity": 1, "visible": True, "data": grid.data()}
    if props:
        layer["properties"] = list(props)
    return layer


level = {
    "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
    "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
    "width": WIDTH, "height": HEIGHT, "tilewidth": TILE, "tileheight": TILE,
    "backgroundcolor": "#07060d",
    "nextlayerid": 5, "nextobjectid": len(objects) + 1,
    "tilesets": [{"firstgid": 1, "source": "../Tilesets/tiles.tsj"}],
    "properties": [],
    "layers": [
        tile_layer(1, "Background", background, [prop("collision", False)]),
        tile_layer(2, "Ground", ground),
        tile_layer(3, "Interactive", interactive, [prop("components", "Interactable,TileInteractSystem")]),
        {"id": 4, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
         "opacity": 1, "visible": True, "objects": objects},
    ],
}

tileset = {
    "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "tiles", "columns": 0,
    "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "margin": 0, "spacing": 0,
    "tilewidth": TILE, "tileheight": TILE, "tilecount": len(TILES),
    "tiles": [{"id": i, "image": f"../Tiles/{name}.png", "imagewidth": TILE, "imageheight": TILE}
              | ({"properties": [prop("collision", False)]} if name == "brick_bg" else {})
              for i, name in enumerate(TILES)],
}


def template(cls, w, h, props=()):
    o = {"type": cls, "width": w * TILE, "height": h * TILE, "rotation": 0, "visible": True, "name": ""}
    if props:
        o["properties"] = list(props)
    return {"type": "template", "object": o}


TEMPLATES = {
    "tip.tj": template("Prefabs/Level/TipZone", 3, 4),
    "firewood.tj": template("Prefabs/Items/firewood", 0.8, 0.8),
    "torch.tj": template("Prefabs/Torch", 2.2, 2.4),
    "exit.tj": template("Prefabs/Level/Exit", 1, 4),
}


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    write(CONTENT / "Scenes/Level1.tmj", level)
    write(CONTENT / "Tilesets/tiles.tsj", tileset)
    for name, document in TEMPLATES.items():
        write(CONTENT / "Templates" / name, document)


if __name__ == "__main__":
    main()
