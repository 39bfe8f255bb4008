#!/usr/bin/python3
"""Writes the Tiled side of the enemies: the tileset that shows their pictures in the editor
(content/Tilesets/enemies.tsj) and the object templates a level designer places (content/Templates): both
shooters, the bullet, the two kinds of range marker and the level's object pool.

Run: /usr/bin/python3 tools/gen_enemy_templates.py
after the art (tools/gen_art.py) and the Tiled project (embers --write-tiled-project
content/embers.tiled-project), whose object types give the properties their types.

Each template is a tile object whose class is the component type, so that Tiled lists its typed fields (the
markers are picked on the map), and whose "prefab" property names the engine template that gives it its
look, collider and children. The prefab's values of the class's fields are repeated as the template's
properties, so that the editor shows what the object will do; so is the collider's size, which a tile
object's picture would otherwise set. A test compares each placed template with its prefab.
"""

import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from tiled_level import CONTENT, image_size, property_types, typed, write_json  # noqa: E402

PICTURES = ["walker_idle_0", "turret_idle_0", "bullet", "marker_patrol", "marker_arrest"]

# file, class, prefab (under Prefabs/), picture, fields of other components shown on every instance, the
# name an instance gets (a prefab names its own)
TEMPLATES = [
    ("patrol_shooter", "MovableShootEnemy", "Enemies/PatrolShooter", "walker_idle_0", ("BoxCollider.size",), ""),
    ("fixed_shooter", "UnmovableShootEnemy", "Enemies/FixedShooter", "turret_idle_0", ("BoxCollider.size",), ""),
    ("bullet", "Bullet", "Enemies/Bullet", "bullet", ("BoxCollider.size",), ""),
    ("patrol_marker", "RangeMarker", None, "marker_patrol", (), "PatrolMarker"),
    ("arrest_marker", "RangeMarker", None, "marker_arrest", (), "ArrestMarker"),
]


def template_properties(cls, prefab, extra, types):
    if not prefab:
        return []
    doc = json.loads((CONTENT / "Prefabs" / f"{prefab}.json").read_text(encoding="utf-8"))
    components = {c["type"]: c for c in doc["object"]["components"]}
    props = [{"name": "prefab", "type": "string", "value": f"Prefabs/{prefab}"}]
    own = components.get(cls, {})
    for field, (kind, propertytype) in types[cls].items():
        if field in own:
            props.append(typed(field, kind, propertytype, own[field]))
    for name in extra:
        component, field = name.split(".")
        kind, propertytype = types[component][field]
        props.append(typed(name, kind, propertytype, components[component][field]))
    return props


def main():
    sizes = {name: image_size(CONTENT / "Sprites/Enemies" / f"{name}.png") for name in PICTURES}
    tiles = [{"id": i, "image": f"../Sprites/Enemies/{name}.png", "imagewidth": sizes[name][0],
              "imageheight": sizes[name][1]} for i, name in enumerate(PICTURES)]
    write_json(CONTENT / "Tilesets/enemies.tsj", {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "enemies", "columns": 0,
        "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "margin": 0, "spacing": 0,
        "tilewidth": max(w for w, _ in sizes.values()), "tileheight": max(h for _, h in sizes.values()),
        "tilecount": len(tiles), "tiles": tiles,
    })
    types = property_types()
    for file, cls, prefab, picture, extra, name in TEMPLATES:
        w, h = sizes[picture]
        obj = {"type": cls, "gid": PICTURES.index(picture) + 1, "width": w, "height": h, "rotation": 0,
               "visible": True, "name": name, "properties": template_properties(cls, prefab, extra, types)}
        if not obj["properties"]:
            del obj["properties"]
        write_json(CONTENT / "Templates" / f"{file}.tj",
                   {"type": "template", "tileset": {"firstgid": 1, "source": "../Tilesets/enemies.tsj"},
                    "object": obj})
    # The level's pool is a point: it has no picture, and one per level goes anywhere.
    write_json(CONTENT / "Templates/object_pool.tj",
               {"type": "template", "object": {"type": "ObjectPool", "point": True, "rotation": 0, "visible": True,
                                               "name": "ObjectPool", "properties": [
                                                   {"name": "prefab", "type": "string",
                                                    "value": "Prefabs/Level/ObjectPool"}]}})


if __name__ == "__main__":
    main()
