#!/usr/bin/python3
"""Writes the Tiled side of the enemies: the editor tileset of their pictures and the object templates a
level designer places (both shooters, the bullet, the two kinds of range marker, the level's object pool).

Run: /usr/bin/python3 tools/gen_enemy_templates.py
The templates are tile objects, so Tiled shows each enemy as its sprite and each marker as its icon,
centred where the game puts the object. Their properties come from the prefabs under
content/Prefabs/Enemies: the links to pick (patrol and arrest markers) start empty, the tuning fields
start at the prefab's values, and the collider keeps the prefab's size (a tile object's size would
otherwise set it). Rerun after changing a prefab; a test compares the two.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
TILE = 32

# Editor pictures: (sprite under Sprites/Enemies, pixel size).
PICTURES = [("walker_idle_0", 32), ("turret_idle_0", 32), ("bullet", 16), ("marker_patrol", 16),
            ("marker_arrest", 16)]
GID = {name: i + 1 for i, (name, _) in enumerate(PICTURES)}
SIZE = dict(PICTURES)

ENEMY_LINKS = ["moveRangePoint1", "moveRangePoint2", "arrestRangePoint1", "arrestRangePoint2"]
# Whole-number fields; every other number is a float, whatever the prefab's JSON looks like.
INT_FIELDS = {"maxHealth", "damage"}


def prefab(name):
    return json.loads((CONTENT / "Prefabs/Enemies" / f"{name}.json").read_text(encoding="utf-8"))["object"]


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def prop(name, value, kind=None):
    if kind is None:
        kind = "bool" if isinstance(value, bool) else "int" if isinstance(value, int) else \
            "float" if isinstance(value, float) else "string"
    p = {"name": name, "type": kind, "value": value}
    if kind == "class":
        p["propertytype"] = "Vec2"
    return p


def tuning(obj, kind, skip=()):
    """The prefab's values of a component's fields as typed properties named "Type.field"."""
    props = []
    for field, value in component(obj, kind).items():
        if field == "type" or field in skip:
            continue
        name = f"{kind}.{field}"
        if isinstance(value, str) and value.startswith("Prefabs/"):
            props.append(prop(name, f"../{value}.json", "file"))
        elif isinstance(value, bool) or isinstance(value, str):
            props.append(prop(name, value))
        elif field in INT_FIELDS:
            props.append(prop(name, int(value), "int"))
        else:
            props.append(prop(name, float(value), "float"))
    return props


def collider_size(obj):
    w, h = component(obj, "BoxCollider")["size"]
    return prop("BoxCollider.size", {"x": w, "y": h}, "class")


def template(cls, picture, props=(), name=""):
    size = SIZE[picture]
    o = {"gid": GID[picture], "type": cls, "width": size, "height": size, "rotation": 0, "visible": True,
         "name": name}
    if props:
        o["properties"] = list(props)
    return {"type": "template", "tileset": {"firstgid": 1, "source": "../Tilesets/enemies.tsj"}, "object": o}


def enemy(prefab_name, kind, picture, links):
    obj = prefab(prefab_name)
    links = [prop(f"{kind}.{link}", 0, "object") for link in links]
    return template(f"Prefabs/Enemies/{prefab_name}", picture,
                    links + tuning(obj, kind, skip=ENEMY_LINKS) + [collider_size(obj)], prefab_name)


def tileset():
    return {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "enemies", "columns": 0,
        "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "margin": 0, "spacing": 0,
        "tilewidth": TILE, "tileheight": TILE, "tilecount": len(PICTURES),
        "tiles": [{"id": i, "image": f"../Sprites/Enemies/{name}.png", "imagewidth": size, "imageheight": size}
                  for i, (name, size) in enumerate(PICTURES)],
    }


def templates():
    bullet = prefab("Bullet")
    return {
        "patrol_shooter.tj": enemy("PatrolShooter", "MovableShootEnemy", "walker_idle_0", ENEMY_LINKS),
        # The fixed shooter never gives chase: only its patrol markers matter (their y bound its sight).
        "fixed_shooter.tj": enemy("FixedShooter", "UnmovableShootEnemy", "turret_idle_0", ENEMY_LINKS[:2]),
        "bullet.tj": template("Prefabs/Enemies/Bullet", "bullet", tuning(bullet, "Bullet") + [collider_size(bullet)],
                              "Bullet"),
        "patrol_marker.tj": template("RangeMarker", "marker_patrol", name="PatrolMarker"),
        "arrest_marker.tj": template("RangeMarker", "marker_arrest", name="ArrestMarker"),
        "object_pool.tj": {"type": "template", "object": {"type": "Prefabs/Level/ObjectPool", "point": True,
                                                          "rotation": 0, "visible": True, "name": "ObjectPool"}},
    }


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    write(CONTENT / "Tilesets/enemies.tsj", tileset())
    for name, document in templates().items():
        write(CONTENT / "Templates" / name, document)


if __name__ == "__main__":
    main()
