"""Building blocks of the level generators: a level described in world tiles (x to the right, y upward;
the player starts at the origin) and written as a Tiled 1.8 map that opens and edits in Tiled.

    level = TiledLevel(x_min=-8, x_max=40, y_min=-12, y_max=12)
    level.earth(-6, 11, -1)                  # solid ground whose surface is at y = -1
    level.place("Prefabs/Player", 0, 0, name="Player")
    level.write(path)

Tile layers name their tiles; tiles of further tilesets (add_tileset with names) and further tile layers
(layer) drawn between the background and the ground may be added.
"""

import json
import xml.etree.ElementTree as ET
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent / "content"
TILE = 32
TILES = ["ground_top", "ground_fill", "ground_left_top", "ground_right_top", "ground_left", "ground_right",
         "stone_wall", "stone_wall_top", "brick_bg", "wood_plateform_0", "wood_plateform_1", "wood_plateform_2",
         "paddle_0", "paddle_1", "paddle_2"]
GID = {name: i + 1 for i, name in enumerate(TILES)}


def prop(name, value, kind=None):
    kind = kind or ("bool" if isinstance(value, bool) else "int" if isinstance(value, int)
                    else "float" if isinstance(value, float) else "string")
    p = {"name": name, "type": kind, "value": value}
    if kind == "class":
        p["propertytype"] = "Vec2"
    return p


def link(field, target):
    """An object property pointing at another placed object."""
    return {"name": field, "type": "object", "value": target["id"]}


def write_json(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


# --- object templates ---------------------------------------------------------------------------------


def property_types():
    """{class: {field: (type, propertytype)}} from the object types the game writes."""
    tree = ET.parse(CONTENT / "embers-objecttypes.xml")
    types = {}
    for objecttype in tree.getroot():
        fields = types.setdefault(objecttype.get("name"), {})
        for p in objecttype:
            fields[p.get("name")] = (p.get("type"), p.get("propertytype"))
    return types


def tiled_value(kind, value):
    """A prefab's field value as a template's property holds it; a file is relative to the template."""
    if kind == "float":
        return float(value)
    if kind == "int":
        return int(value)
    if kind == "class" and isinstance(value, list):
        return dict(zip("xyz", (float(v) for v in value)))
    if kind == "file" and value:
        return f"../{value}.json"
    return value


def typed(name, kind, propertytype, value):
    p = {"name": name, "type": kind, "value": tiled_value(kind, value)}
    if propertytype:
        p["propertytype"] = propertytype
    return p


def image_size(path):
    data = path.read_bytes()
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


class Grid:
    def __init__(self, level):
        self.level = level
        self.cells = {}

    def set(self, x, y, name):
        lv = self.level
        if lv.x_min <= x < lv.x_max and lv.y_min <= y < lv.y_max:
            self.cells[(x, y)] = name

    def data(self):
        lv = self.level
        rows = []
        for y in range(lv.y_max - 1, lv.y_min - 1, -1):
            for x in range(lv.x_min, lv.x_max):
                name = self.cells.get((x, y))
                rows.append(lv.gids[name] if name else 0)
        return rows


def tileset(name, image):
    """A collection-of-images tileset of TILES in their order (so GID serves every such tileset);
    `image(tile)` gives each picture's path relative to the tileset."""
    return {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": name, "columns": 0,
        "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "margin": 0, "spacing": 0,
        "tilewidth": TILE, "tileheight": TILE, "tilecount": len(TILES),
        "tiles": [{"id": i, "image": image(tile), "imagewidth": TILE, "imageheight": TILE}
                  | ({"properties": [prop("collision", False)]} if tile == "brick_bg" else {})
                  for i, tile in enumerate(TILES)],
    }


def template(cls, w, h, props=()):
    """An object template: a rectangle of w x h tiles of class `cls`."""
    o = {"type": cls, "width": w * TILE, "height": h * TILE, "rotation": 0, "visible": True, "name": ""}
    if props:
        o["properties"] = list(props)
    return {"type": "template", "object": o}


class TiledLevel:
    def __init__(self, x_min, x_max, y_min, y_max, tiles="../Tilesets/tiles.tsj", backgroundcolor="#07060d",
                 background_order=None):
        self.x_min, self.x_max, self.y_min, self.y_max = x_min, x_max, y_min, y_max
        self.width, self.height = x_max - x_min, y_max - y_min
        self.ground, self.interactive, self.background = Grid(self), Grid(self), Grid(self)
        self.layers = []  # further tile layers: (name, grid, properties)
        self.solid = set()
        self.objects = []
        self.tilesets = [(tiles, len(TILES))]
        self.gids = dict(GID)
        self.backgroundcolor = backgroundcolor
        self.background_order = background_order  # the brick layer's sorting order, if not Tiled's

    # --- tiles ---

    def earth(self, x0, x1, top, bottom=None):
        """Solid ground columns x0..x1 (inclusive) whose surface is at `top` (cells up to top - 1)."""
        for x in range(x0, x1 + 1):
            for y in range(self.y_min if bottom is None else bottom, top):
                self.solid.add((x, y))

    def wall(self, x0, x1, top, bottom=None):
        for x in range(x0, x1 + 1):
            for y in range(self.y_min if bottom is None else bottom, top):
                self.ground.set(x, y, "stone_wall_top" if y == top - 1 else "stone_wall")

    def _row(self, grid, kind, x0, x1, y):
        for x in range(x0, x1 + 1):
            piece = 0 if x == x0 else 2 if x == x1 else 1
            grid.set(x, y, f"{kind}_{piece}")

    def planks(self, x0, x1, y):
        self._row(self.interactive, "wood_plateform", x0, x1, y)

    def spikes(self, x0, x1, y):
        self._row(self.interactive, "paddle", x0, x1, y)

    def finish_ground(self):
        """Picks top, edge and fill tiles from the shape of the solid cells."""
        for (x, y) in self.solid:
            air_above = (x, y + 1) not in self.solid
            left_open = (x - 1, y) not in self.solid
            right_open = (x + 1, y) not in self.solid
            if air_above:
                name = "ground_left_top" if left_open else "ground_right_top" if right_open else "ground_top"
            else:
                name = "ground_left" if left_open else "ground_right" if right_open else "ground_fill"
            self.ground.set(x, y, name)

    def bricks(self, y0, y1, tile="brick_bg", x0=None, x1=None):
        """The dim wall behind the playing area, rows y0..y1 - 1 (columns x0..x1 - 1, by default all),
        wherever there is no ground."""
        for x in range(self.x_min if x0 is None else x0, self.x_max if x1 is None else x1):
            for y in range(y0, y1):
                if (x, y) not in self.solid:
                    self.background.set(x, y, tile)

    def layer(self, name, props=()):
        """A further tile layer, drawn after the background and the earlier further layers."""
        grid = Grid(self)
        self.layers.append((name, grid, list(props)))
        return grid

    # --- objects ---

    def place(self, cls, x, y, size=None, name="", template=None, props=(), tile=False):
        """(x, y) is the object's centre in world tiles; a size in tiles makes it a rectangle (a tile
        object, anchored at its bottom-left corner, with `tile`)."""
        o = {"id": len(self.objects) + 1, "name": name, "rotation": 0, "visible": True}
        if template:
            o["template"] = template
        else:
            o["type"] = cls
        if size:
            w, h = size
            left, top = x - w / 2 - self.x_min, self.y_max - (y + h / 2)
            o.update({"x": left * TILE, "y": (top + h if tile else top) * TILE, "width": w * TILE,
                      "height": h * TILE})
        else:
            o.update({"x": (x - self.x_min) * TILE, "y": (self.y_max - y) * TILE, "point": True})
        if props:
            o["properties"] = list(props)
        self.objects.append(o)
        return o

    def mechanism(self, template, name, x, y, size, props=()):
        """A mechanism template (a tile object, Templates/<template>.tj) centred on (x, y)."""
        return self.place(None, x, y, size, name, f"../Templates/{template}.tj", props, tile=True)

    # --- the map ---

    def add_tileset(self, source, tilecount, names=()):
        """A further tileset: for the pictures of tile objects (their templates name it too) and, by the
        `names` of its first tiles, for the tile layers."""
        firstgid = 1 + sum(count for _, count in self.tilesets)
        self.tilesets.append((source, tilecount))
        self.gids.update({name: firstgid + i for i, name in enumerate(names)})

    def tile_layer(self, layer_id, name, grid, props=()):
        layer = {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": self.width,
                 "height": self.height, "opacity": 1, "visible": True, "data": grid.data()}
        if props:
            layer["properties"] = list(props)
        return layer

    def document(self):
        firstgids, next_gid = [], 1
        for source, count in self.tilesets:
            firstgids.append({"firstgid": next_gid, "source": source})
            next_gid += count
        return {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
            "width": self.width, "height": self.height, "tilewidth": TILE, "tileheight": TILE,
            "backgroundcolor": self.backgroundcolor,
            "nextlayerid": 5 + len(self.layers), "nextobjectid": len(self.objects) + 1,
            "tilesets": firstgids,
            "properties": [],
            "layers": [
                self.tile_layer(1, "Background", self.background, [prop("collision", False)] + (
                    [prop("sortingOrder", self.background_order)] if self.background_order is not None else [])),
                *[self.tile_layer(5 + i, name, grid, props) for i, (name, grid, props) in enumerate(self.layers)],
                self.tile_layer(2, "Ground", self.ground),
                self.tile_layer(3, "Interactive", self.interactive,
                                [prop("components", "Interactable,TileInteractSystem")]),
                {"id": 4, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
                 "opacity": 1, "visible": True, "objects": self.objects},
            ],
        }

    def write(self, path):
        write_json(path, self.document())
