#!/usr/bin/python3
"""Writes the Tiled templates of the level mechanisms (content/Templates/*.tj) and the tileset that shows
their pictures in the editor (content/Tilesets/mechanisms.tsj).

Run: /usr/bin/python3 tools/gen_mechanism_templates.py
after the art (tools/gen_art.py) and the Tiled project (embers --write-tiled-project
content/embers.tiled-project), whose object types give the properties their types.

Each template is a tile object whose class is the mechanism's component type, so that Tiled lists its
typed fields (a button's effectObjects are picked on the map), and whose "prefab" property names the
engine template that gives it its look, collider and children. The prefab's values for the class's
fields are repeated as the template's properties, so that the editor shows what the object will do.
"""

import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from tiled_level import image_size, property_types, typed  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
TILE = 32

# file, class, prefab, picture, fields of other components ("Type.field") shown on every instance
TEMPLATES = [
    ("button", "TouchButton", "TouchButton", "button", ()),
    ("jump_zone", "ChangeJumpForce", "JumpZone", "updraft_0", ()),
    ("blink_block", "PeriodDisappearTrick1", "BlinkBlock", "blink_block", ()),
    ("swing_leftright", "LeftRightTrick", "SwingLeftRight", "swing_leftright", ()),
    ("swing_updown", "UpDownTrick", "SwingUpDown", "swing_updown", ()),
    ("slide_block", "EffectMoveSquare", "SlideBlock", "slide_block", ()),
    ("lock_platform_h", "HorizontalLockablePlatform", "HorizontalLockablePlatform", "lock_platform", ()),
    ("lock_platform_v", "VerticalLockablePlatform", "VerticalLockablePlatform", "lock_platform", ()),
    ("turn_platform", "NonTimelyMobilePlatform", "TurningPlatform", "turn_platform", ()),
    # The detection area lies detectHeight below the block: both are shown so they are changed together.
    ("hanging_block", "FellDownTrick", "HangingBlock", "hanging_block", ("BoxCollider.offset",)),
    ("spring_pad", "SpringBoard", "SpringPad", "spring_pad", ()),
    ("pulley_platform", "Platformbehaviour", "PulleyPlatform", "pulley_platform", ("PulleyWheel.height",)),
]

PICTURES = sorted({t[3] for t in TEMPLATES})


def template_properties(cls, prefab, extra, types):
    doc = json.loads((CONTENT / "Prefabs/Mechanics" / f"{prefab}.json").read_text(encoding="utf-8"))
    components = {c["type"]: c for c in doc["object"]["components"]}
    props = [{"name": "prefab", "type": "string", "value": f"Prefabs/Mechanics/{prefab}"}]
    own = components.get(cls, {})
    for field, (kind, propertytype) in types[cls].items():
        if field in own and "[" not in field:
            props.append(typed(field, kind, propertytype, own[field]))
    for name in extra:
        component, field = name.split(".")
        kind, propertytype = types[component][field]
        props.append(typed(name, kind, propertytype, components[component][field]))
    return props


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    tiles = []
    sizes = {}
    for i, name in enumerate(PICTURES):
        w, h = image_size(CONTENT / "Sprites/Mechanics" / f"{name}.png")
        sizes[name] = (w, h)
        tiles.append({"id": i, "image": f"../Sprites/Mechanics/{name}.png", "imagewidth": w, "imageheight": h})
    tileset = {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "mechanisms", "columns": 0,
        "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "margin": 0, "spacing": 0,
        "tilewidth": max(w for w, _ in sizes.values()), "tileheight": max(h for _, h in sizes.values()),
        "tilecount": len(tiles), "tiles": tiles,
    }
    write(CONTENT / "Tilesets/mechanisms.tsj", tileset)
    types = property_types()
    for file, cls, prefab, picture, extra in TEMPLATES:
        w, h = sizes[picture]
        obj = {"type": cls, "gid": PICTURES.index(picture) + 1, "width": w, "height": h, "rotation": 0,
               "visible": True, "name": "", "properties": template_properties(cls, prefab, extra, types)}
        write(CONTENT / "Templates" / f"{file}.tj",
              {"type": "template", "tileset": {"firstgid": 1, "source": "../Tilesets/mechanisms.tsj"},
               "object": obj})


if __name__ == "__main__":
    main()
