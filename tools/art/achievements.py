"""128x128 achievement medallions, drawn at 64x64 and doubled so their
pixels match the game's 2x world."""

import math

import numpy as np

from . import core, fire, items
from .palette import GOLD, NIGHT, OUTLINE, PAPER

M = 64
SEED = 2200


def medallion(inner_tint):
    img = core.canvas(M, M)
    xs, ys = core.grid(M, M)
    c = M / 2
    d = np.hypot(xs - c, ys - c)
    ang = np.arctan2(ys - c, xs - c)
    # Gold rim, lit from the top left.
    rim = (d <= 31) & (d > 25)
    light = 0.5 - 0.35 * np.sin(ang + math.pi / 4) + (29 - d) * 0.03
    core.paint_ramp(img, rim, light, GOLD[1:7], sharp=2.5)
    core.paint(img, (d <= 31) & (d > 30), GOLD[1])
    core.paint(img, (d <= 26) & (d > 25), GOLD[0])
    # Studs around the rim.
    for k in range(12):
        a = k * math.pi / 6
        sx, sy = c + math.cos(a) * 28, c + math.sin(a) * 28
        stud = core.ellipse(xs, ys, sx, sy, 1.3)
        core.paint(img, stud, GOLD[6] if math.sin(a + math.pi / 4) < 0
                   else GOLD[4])
    # Inner field: night sky warmed at the centre by the prize.
    field = d <= 25
    warm = np.clip(1 - d / 25, 0, 1)
    ramp = [NIGHT[1], NIGHT[2], inner_tint[0], inner_tint[1], inner_tint[2]]
    core.paint_ramp(img, field, warm ** 0.8, ramp, sharp=2)
    # A flame crest on top of the rim.
    inten = fire.flame_field(M, M, (c, 4.5), 8, 3.2, phase=0.2,
                             seed=SEED + 1, tongues=0.3)
    crest = core.canvas(M, M)
    fire.paint_flame(crest, inten)
    core.outline(img, OUTLINE)
    core.over(img, crest)
    return img


WARM = [(40, 20, 38), (74, 28, 36), (118, 44, 30)]
COLD = [(30, 20, 52), (48, 28, 78), (70, 40, 104)]
GREENISH = [(22, 32, 40), (30, 52, 50), (44, 74, 58)]


def first_health_add():
    icon = items.firewood(glowing=True)
    # Flames rise out of the stack.
    inten = fire.flame_field(32, 32, (16, 19), 18, 6.5, phase=0.4,
                             seed=SEED + 10, tongues=0.45)
    flame = core.canvas(32, 32)
    fire.paint_flame(flame, inten)
    core.over(icon, flame)
    return icon, WARM


def maze_complete():
    full, tear = items.maze_map()
    icon = core.canvas(32, 32)
    core.over(icon, full, 2, 2)
    # The join still shows as a faint crease.
    for y in range(full.shape[0]):
        core.paint(icon, core.pixels(32, 32, [(tear[y] + 2, y + 2)]), PAPER[3])
    items.finish(icon, PAPER[5], 60)
    return icon, WARM


ACHIEVEMENTS = {
    "first_health_add": first_health_add,
    "spider_lily": lambda: (items.spider_lily(), WARM),
    "leap_feather": lambda: (items.leap_feather(), WARM),
    "dark_crown": lambda: (items.dark_crown(), COLD),
    "maze_complete": maze_complete,
    "sky_spark": lambda: (items.sky_spark(), WARM),
    "little_frog": lambda: (items.little_frog(), GREENISH),
    "watch_behind": lambda: (items.watch_behind(), COLD),
}


def render(name):
    icon, tint = ACHIEVEMENTS[name]()
    img = medallion(tint)
    core.over(img, icon, 16, 17)
    return core.upscale(img, 2)


def generate(out):
    files = []
    for name in ACHIEVEMENTS:
        path = f"{out}/Sprites/Achievement/{name}.png"
        core.save(render(name), path)
        files.append(path)
    return files
