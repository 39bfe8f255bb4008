"""Level4's own look: the buried throne halls at the bottom of the caves.

The terrain keeps the shapes of the first caves' tiles (so edges line up the
same way) but is cut from obsidian: violet-black stone whose top rims carry
a worn gold inlay, walls of dressed blocks with gold mortar, and a royal
brick wall behind. The deadly tiles are beds of amethyst shards glowing
from within; the planks are old lacquered palace wood. The parallax layers
show a vaulted hall, a colonnade of broken pillars and rubble with fallen
banners. The ending room gets its throne, the old flame that sleeps on it
and two braziers.

Tiles go to Tiles/Level4/ under the names the first tileset uses, so the
level tileset (Tilesets/level4.tsj) lists them in the same order.
"""

import math

import numpy as np

from . import backgrounds, core, fire, platforms, player, tiles
from .palette import FIRE, GOLD, INK, OUTLINE

T = 32
SEED = 9600
W, H = backgrounds.W, backgrounds.H


def _hex(s):
    return tuple(int(s[i:i + 2], 16) for i in (1, 3, 5))


# Obsidian, from the black of the deepest halls to a violet sheen.
OBSIDIAN = [_hex(c) for c in ("#06040a", "#0c0812", "#130d1c", "#1b1228",
                              "#241836", "#2e1f45", "#3a2856", "#4a356a",
                              "#5f4782", "#7c63a0", "#a58cc6")]
# Amethyst that glows from within.
AMETHYST = [_hex(c) for c in ("#1a0724", "#32104a", "#4e1a72", "#6e2a9a",
                              "#9240c0", "#b466dc", "#d69cf0", "#f4dcff")]
# Lacquered palace wood: near black with a red-brown grain.
LACQUER = [_hex(c) for c in ("#0e0608", "#1a0b0e", "#2a1115", "#3c181a",
                             "#52221f", "#6a3026", "#844230")]


def shade(img, ramp, lo=0, hi=None, gamma=0.9, white=120):
    """Repaint every pixel onto a ramp by its brightness; alpha stays."""
    hi = len(ramp) - 1 if hi is None else hi
    out = img.copy()
    rgb = img[:, :, :3]
    lum = (rgb[:, :, 0] * 0.3 + rgb[:, :, 1] * 0.5 + rgb[:, :, 2] * 0.2) / white
    v = np.clip(lum, 0, 1) ** gamma
    core.paint_ramp(out, img[:, :, 3] > 0, v, ramp[lo:hi + 1], sharp=1.5)
    out[:, :, 3] = img[:, :, 3]
    return out


def _gold_inlay(img, seed):
    """A worn gold line two rows under every upward-facing surface."""
    solid = img[:, :, 3] > 0
    open_above = np.vstack([np.ones((1, T), bool), ~solid[:-1]])
    rim = solid & open_above
    core.paint(img, rim, OBSIDIAN[8])
    line = core.shift(core.shift(rim, 0, 1) & solid, 0, 1) & solid
    r = core.rng(SEED + seed)
    worn = r.random((T, T)) < 0.22
    core.paint(img, line & ~worn, GOLD[4])
    core.paint(img, line & worn, GOLD[2])
    core.paint(img, core.shift(line, 0, 1) & solid & ~worn, GOLD[1])
    core.paint(img, line & (r.random((T, T)) < 0.1), GOLD[6])
    return img


def _veins(img, seed, count, color):
    """Hairline cracks of violet light in the stone."""
    r = core.rng(SEED + seed)
    solid = img[:, :, 3] > 0
    for _ in range(count):
        x, y = r.uniform(0, T), r.uniform(6, T)
        ang = r.uniform(0, math.pi)
        for _ in range(int(r.integers(4, 10))):
            xi, yi = int(x) % T, int(y) % T
            if solid[yi, xi]:
                core.paint(img, core.pixels(T, T, [(xi, yi)]), color)
            ang += r.uniform(-0.6, 0.6)
            x += math.cos(ang)
            y += math.sin(ang)
    return img


def ground(top=False, left=False, right=False):
    img = shade(tiles.ground_tile(top=top, left=left, right=right), OBSIDIAN,
                hi=7, gamma=0.85)
    _veins(img, 1 + top * 2 + left * 4 + right * 8, 2, OBSIDIAN[7])
    if top:
        _gold_inlay(img, 3 + left + right * 2)
    return img


def obsidian_wall(top=False):
    img = shade(tiles.stone_wall_top() if top else tiles.stone_wall(),
                OBSIDIAN, 0, 7)
    # The mortar lines, the darkest pixels, turn to tarnished gold.
    lum = img[:, :, :3].sum(axis=2)
    core.paint(img, (lum < 30) & (img[:, :, 3] > 0) &
               (core.tile_noise(T, T, 4, SEED + 12, octaves=2) > 0.45),
               GOLD[1])
    if top:
        _gold_inlay(img, 11)
    return img


def royal_bricks():
    """The wall behind the play space: dim violet with a faded gold frieze."""
    img = shade(tiles.brick_bg(), OBSIDIAN, 1, 5, gamma=0.8, white=60)
    r = core.rng(SEED + 20)
    for _ in range(2):
        x, y = int(r.integers(0, T)), int(r.integers(0, T))
        core.paint(img, core.pixels(T, T, [(x, y)]), GOLD[1])
    return img


def shard_bed(piece):
    """Amethyst shards standing out of a bed of violet light: they burn the
    fire out at a touch."""
    img = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    x0 = 2 if piece == 0 else 0
    x1 = T - 3 if piece == 2 else T - 1
    # The glow the shards grow from.
    bed = core.rect(T, T, x0, 22, x1, T - 1)
    glow = core.tile_noise(T, T, 4, SEED + 30 + piece, octaves=2)
    core.paint_ramp(img, bed, np.clip(0.7 - (ys - 22) / 14 + (glow - 0.5) * 0.4,
                                      0, 1), AMETHYST[0:5], sharp=2)
    core.paint(img, core.rect(T, T, x0, 22, x1, 22), AMETHYST[5])
    r = core.rng(SEED + 40 + piece)
    for i in range(4):
        cx = 4 + i * 8 + int(r.integers(-1, 2))
        if cx - 3 < x0 or cx + 3 > x1:
            continue
        tip = 6 + int(r.integers(0, 7))
        lean = float(r.uniform(-2, 2))
        shard = core.polygon(T, T, [(cx - 3, 24), (cx + lean, tip),
                                    (cx + 3, 24)])
        v = 0.95 - (ys - tip) / (24 - tip) * 0.55 + (xs < cx + lean) * 0.15
        core.paint_ramp(img, shard, np.clip(v, 0, 1), AMETHYST[2:8], sharp=2)
        core.paint(img, core.pixels(T, T, [(int(cx + lean), tip)]),
                   AMETHYST[7])
    core.outline(img, OUTLINE)
    # Obsidian banks close the bed at its ends.
    for end in ((x0 - 2, x0) if piece == 0 else None,
                (x1, x1 + 2) if piece == 2 else None):
        if end:
            bank = core.rect(T, T, max(end[0], 0), 18, min(end[1], T - 1),
                             T - 1)
            core.paint(img, bank, OBSIDIAN[4])
            core.paint(img, core.rect(T, T, max(end[0], 0), 18,
                                      min(end[1], T - 1), 18), GOLD[3])
    return img


def lacquer_plank(piece):
    img = shade(platforms.plank(piece), LACQUER, gamma=0.8, white=150)
    # Gold studs where the iron nails were.
    for x in (3, 28):
        if (piece == 0 and x == 3) or (piece == 2 and x == 28):
            continue
        core.paint(img, core.pixels(T, T, [(x, 4), (x, 8)]), GOLD[5])
    core.paint(img, core.rect(T, T, 0, 1, T - 1, 1) & (img[:, :, 3] > 0),
               LACQUER[6])
    return img


# ---------------------------------------------------------------- parallax


def _arches(img, seed, count, spring, width, col, rim):
    """A row of round arches on square piers, wrapped around the layer."""
    xs, ys = core.grid(W, H)
    bay = W / count
    pier = width
    for i in range(count):
        cx = (i + 0.5) * bay
        dx = backgrounds._wrap_dx(xs, cx)
        # The opening: a rectangle under a half circle.
        half = bay / 2 - pier / 2
        opening = ((np.abs(dx) < half) & (ys > spring)) | (
            np.hypot(dx, ys - spring) < half)
        wall = ~opening & (ys > spring - half - 20)
        core.paint(img, wall, col)
        # The arch's rim catches a little light.
        ring = core.dilate(opening, wrap=True) & ~opening & wall
        core.paint(img, ring & (ys < spring + 4), rim)
    return img


def hall_far():
    """The far hall: vaults fading into the dark, a few motes of gold."""
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    haze = core.fbm(xs / W * 5, ys / H * 3, SEED + 50, 5, 64, octaves=4)
    v = 0.2 + (1 - np.abs(ys / H - 0.6) * 1.5) * 0.35 + (haze - 0.5) * 0.35
    core.paint_ramp(img, np.ones((H, W), bool), np.clip(v, 0, 1),
                    OBSIDIAN[0:4], sharp=2.5)
    _arches(img, SEED + 51, 5, 150, 34, OBSIDIAN[1], OBSIDIAN[3])
    r = core.rng(SEED + 52)
    for _ in range(70):
        x, y = int(r.integers(0, W)), int(r.uniform(60, H - 40))
        core.paint(img, core.pixels(W, H, [(x, y)]),
                   GOLD[int(r.integers(1, 4))])
    return img


def _column(img, cx, top, width, broken, col, shadow, rim, seed):
    xs, ys = core.grid(W, H)
    dx = backgrounds._wrap_dx(xs, cx)
    shaft = (np.abs(dx) < width / 2) & (ys >= top)
    if broken:
        jag = core.noise(dx / 4, np.full_like(dx, seed * 1.0), seed, 64, 64)
        shaft &= ys >= top + jag * 18
    else:
        # A capital and an abacus on top.
        shaft |= (np.abs(dx) < width / 2 + 5) & (ys >= top - 6) & (ys < top)
        shaft |= (np.abs(dx) < width / 2 + 8) & (ys >= top - 10) & (ys < top - 6)
    core.paint(img, shaft, col)
    # Fluting: darker lines down the shaft, a lit left edge.
    flutes = shaft & (np.abs(dx) < width / 2 - 2) & (
        ((dx + width) % 6) < 1) & (ys > top)
    core.paint(img, flutes, shadow)
    core.paint(img, shaft & (dx > width / 2 - 4), shadow)
    core.paint(img, core.left_edge(shaft, wrap=True), rim)
    core.paint(img, core.top_edge(shaft, wrap=True), rim)


def hall_mid():
    """A colonnade: pillars standing and broken, on a stepped floor."""
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    r = core.rng(SEED + 60)
    floor = 300
    for i in range(7):
        cx = (i + 0.5) * W / 7 + r.uniform(-8, 8)
        broken = i in (1, 4, 5)
        top = r.uniform(150, 220) if broken else 70 + r.uniform(-6, 6)
        _column(img, cx, top, r.uniform(26, 34), broken, OBSIDIAN[3],
                OBSIDIAN[2], OBSIDIAN[5], SEED + 61 + i)
    core.paint(img, ys >= floor, OBSIDIAN[2])
    core.paint(img, (ys >= floor) & (ys < floor + 2), OBSIDIAN[4])
    core.paint(img, (ys >= floor + 2) & (ys < floor + 3), GOLD[1])
    core.paint(img, ys >= floor + 24, OBSIDIAN[1])
    return img


def hall_near():
    """Rubble heaps, a fallen pillar drum and torn banners hanging in."""
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    dark, edge = OBSIDIAN[0], OBSIDIAN[2]
    ground = backgrounds._ridge(SEED + 70, 10, 336, 14)
    m = ys >= ground[None, :]
    r = core.rng(SEED + 71)
    for _ in range(8):
        cx = r.random() * W
        rx = r.uniform(14, 44)
        ry = rx * r.uniform(0.45, 0.7)
        cy = H - ry * 0.5
        ddx, ddy = backgrounds._wrap_dx(xs, cx) / rx, (ys - cy) / ry
        ang = (np.arctan2(ddy, ddx) / (2 * math.pi) + 0.5) * 6
        bump = core.noise(ang, np.full_like(ang, 0.5), int(cx), 6, 4)
        m |= np.hypot(ddx, ddy) <= 0.75 + bump * 0.45
    # A fallen drum of a pillar, lying on its side.
    drum = (np.abs(backgrounds._wrap_dx(xs, 420)) < 40) & (np.abs(ys - 326) < 14)
    m |= drum
    core.paint(img, m, dark)
    core.paint(img, core.top_edge(m, wrap=True), edge)
    core.paint(img, drum & (((xs - 380) % 9) < 1), OBSIDIAN[1])
    # Banners: long torn cloths of faded royal red with a gold hem.
    for bx, length in ((90, 150), (250, 110), (520, 170)):
        cloth = (np.abs(backgrounds._wrap_dx(xs, bx)) < 13) & (ys < length)
        tear = core.noise(xs / 3, np.full_like(xs, bx * 1.0), bx, 64, 64)
        cloth &= ys < length - tear * 30
        core.paint(img, cloth, LACQUER[2])
        core.paint(img, cloth & (np.abs(backgrounds._wrap_dx(xs, bx)) > 10),
                   GOLD[1])
        core.paint(img, cloth & (np.abs(ys - 40) < 6) &
                   (np.abs(backgrounds._wrap_dx(xs, bx)) < 5), GOLD[2])
    return img


# ---------------------------------------------------------------- the ending


def throne():
    """The old king's seat: three tiles wide, four high, obsidian and gold."""
    w, h = 3 * T, 4 * T
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    back = core.polygon(w, h, [(14, h - 30), (14, 30), (30, 10), (48, 2),
                               (66, 10), (82, 30), (82, h - 30)])
    seat = core.rect(w, h, 8, h - 52, w - 9, h - 38)
    arms = core.rect(w, h, 2, h - 70, 16, h - 20) | core.rect(
        w, h, w - 17, h - 70, w - 3, h - 20)
    base = core.rect(w, h, 0, h - 20, w - 1, h - 1)
    body = back | seat | arms | base
    v = 0.55 - ys / h * 0.35 + (xs < w / 2) * 0.12
    core.paint_ramp(img, body, np.clip(v, 0, 1), OBSIDIAN[2:8], sharp=2)
    # Gold trims along every edge and a sunburst on the back.
    core.paint(img, core.edge_of(back) & (ys < h - 40), GOLD[4])
    core.paint(img, core.top_edge(seat) | core.top_edge(arms), GOLD[5])
    core.paint(img, core.top_edge(base), GOLD[3])
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        pts = [(48 + math.cos(a) * rr, 34 - math.sin(a) * rr)
               for rr in range(6, 20)]
        core.paint(img, core.pixels(w, h, [(int(x), int(y)) for x, y in pts]),
                   GOLD[3] if k % 2 else GOLD[2])
    core.paint(img, core.ellipse(xs, ys, 48.5, 34.5, 4.5), GOLD[5])
    core.paint(img, core.ellipse(xs, ys, 48.5, 34.5, 2.2), AMETHYST[5])
    core.outline(img, INK)
    return img


def _elder(phase, awake):
    """The old flame, twice the player's size: grey embers asleep, a tall
    gold-white fire awake, and a gold circlet."""
    p = player.Pose(cy=37, radius=10.0, height=30 + (2 if awake else -6),
                    phase=phase, eyes="open" if awake else "closed",
                    levels=8 if awake else 4, tongues=0.5 if awake else 0.3,
                    sparks=3 if awake else 0, wobble=0.35 if awake else 0.2)
    img = player.render(p, seed=SEED + 80)
    if not awake:
        # Asleep, the fire is all but ash.
        img = shade(img, [OBSIDIAN[3], (70, 44, 50), (110, 60, 52),
                          (150, 80, 50), FIRE[2]], gamma=1.1, white=200)
    # The circlet, just above the eyes.
    cy = 28
    core.paint(img, core.rect(player.W, player.H, 9, cy, 22, cy + 1), GOLD[4])
    core.paint(img, core.pixels(player.W, player.H, [(10, cy - 1), (15, cy - 2),
                                                     (16, cy - 2), (21, cy - 1)]),
               GOLD[5])
    return core.upscale(img, 2)


def brazier(lit, phase):
    """A bronze bowl on a stem; lit, it holds a tall flame."""
    w, h = T, 2 * T
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    if lit:
        inten = fire.flame_field(w, h, (16, 34), 22, 7.5, phase=phase,
                                 seed=SEED + 90)
        fire.paint_flame(img, inten)
    bowl = core.polygon(w, h, [(4, 34), (28, 34), (23, 42), (9, 42)])
    stem = core.rect(w, h, 14, 42, 17, h - 5)
    foot = core.rect(w, h, 8, h - 5, 23, h - 1)
    metal = bowl | stem | foot
    core.paint_ramp(img, metal, np.clip(0.7 - (ys - 34) / 40 + (xs < 16) * 0.1,
                                        0, 1), GOLD[0:5], sharp=2)
    core.paint(img, core.top_edge(bowl), GOLD[5] if lit else GOLD[3])
    if not lit:
        core.paint(img, core.rect(w, h, 8, 33, 23, 33), (60, 40, 44))
    core.outline(img, INK)
    return img


def generate(out):
    files = []

    def save(img, rel):
        path = f"{out}/{rel}"
        core.save(img, path)
        files.append(path)

    terrain = {
        "ground_fill": ground(),
        "ground_top": ground(top=True),
        "ground_left_top": ground(top=True, left=True),
        "ground_right_top": ground(top=True, right=True),
        "ground_left": ground(left=True),
        "ground_right": ground(right=True),
        "stone_wall": obsidian_wall(),
        "stone_wall_top": obsidian_wall(top=True),
        "brick_bg": royal_bricks(),
    }
    terrain.update({f"paddle_{i}": shard_bed(i) for i in range(3)})
    terrain.update({f"wood_plateform_{i}": lacquer_plank(i) for i in range(3)})
    for name, img in terrain.items():
        save(img, f"Tiles/Level4/{name}.png")
    for name, fn in (("far", hall_far), ("mid", hall_mid), ("near", hall_near)):
        save(fn(), f"Sprites/Background/level4_{name}.png")
    save(throne(), "Sprites/Level4/throne.png")
    for i in range(4):
        save(_elder(i / 4, False), f"Sprites/Level4/elder_sleep_{i}.png")
        save(_elder(i / 4, True), f"Sprites/Level4/elder_awake_{i}.png")
        save(brazier(True, i / 4), f"Sprites/Level4/brazier_lit_{i}.png")
    save(brazier(False, 0), "Sprites/Level4/brazier.png")
    return files
