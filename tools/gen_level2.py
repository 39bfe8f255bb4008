#!/usr/bin/python3
"""Writes content/Scenes/Level2.json: the short clearing after Level1 where the first chapter ends.

Run: /usr/bin/python3 tools/gen_level2.py
"""

import json
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent / "content"

X0, WIDTH = -6, 34
TILES = [{"kind": "tile", "name": n, "sprite": f"Tiles/{n}"}
         for n in ["ground_top", "ground_fill", "stone_wall", "stone_wall_top", "brick_bg"]]


def cells(rows):
    """Rows from the top; each a function of x giving a palette number (0 empty)."""
    return [f(x) for f in rows for x in range(X0, X0 + WIDTH)]


def wall(x):
    return x < X0 + 2 or x >= X0 + WIDTH - 2


ground = {"name": "Ground", "layer": "Tile", "components": [
    {"type": "Tilemap", "sortingOrder": -99, "tiles": {
        "palette": TILES, "origin": [X0, -6], "width": WIDTH, "height": 14,
        "cells": cells([lambda x: 4 if wall(x) else 0] + [lambda x: 3 if wall(x) else 0] * 8
                       + [lambda x: 3 if wall(x) else 1] + [lambda x: 3 if wall(x) else 2] * 4)}},
    {"type": "TilemapCollider"}]}
backdrop = {"name": "Bricks", "components": [
    {"type": "Tilemap", "sortingOrder": -100, "tiles": {
        "palette": TILES, "origin": [X0, -1], "width": WIDTH, "height": 5,
        "cells": cells([lambda x: 0 if wall(x) else 5] * 5)}}]}


def trigger(name, template, x, size, **fields):
    component = {"type": "DisplayTips" if "displaytext" in fields else "SwitchScene"}
    component.update(fields)
    return {"name": name, "template": template, "position": [x, 1],
            "components": [{"type": "BoxCollider", "size": size, "isTrigger": True}, component]}


scene = {"kind": "scene", "objects": [
    {"name": "Main Camera", "template": "Prefabs/Level/LevelCamera", "components": [
        {"type": "CameraFollow", "useBounds": True, "boundsMin": [X0, -6], "boundsMax": [X0 + WIDTH, 8]}]},
    {"name": "Backdrop", "template": "Prefabs/Level/Backdrop"},
    {"name": "Canvas", "components": [{"type": "Canvas"}]},
    backdrop,
    ground,
    {"name": "Player", "template": "Prefabs/Player"},
    {"name": "Torch", "template": "Prefabs/Torch", "position": [6.5, 0.2]},
    {"name": "firewood", "template": "Prefabs/Items/firewood", "position": [10.5, -0.5]},
    trigger("TipZone", "Prefabs/Level/TipZone", 4.5, [5, 4],
            displaytext="你穿过了第一座洞穴！第一章到此结束，更多的关卡还在建造中。感谢游玩！"),
    trigger("Exit", "Prefabs/Level/Exit", 22.5, [1, 4], itemlist=[], targetscene="Start"),
    trigger("ExitTip", "Prefabs/Level/TipZone", 19.5, [3, 4], displaytext="走进前方的光里，回到开始菜单。"),
    {"name": "OutOfRange", "template": "Prefabs/Level/OutOfRange", "position": [10, -14]},
]}

(CONTENT / "Scenes/Level2.json").write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
