"""Level3's own look: a colder, deeper cave. The terrain keeps the shapes of
the first caves' tiles (so edges line up the same way) but is frozen into a
blue ice ramp with frosted rims; the deadly pools are black ice water; the
parallax layers hang icicles from a ceiling that no sky shows through; and
the key that opens the way to the next level.

Tiles go to Tiles/Level3/ under the names the first tileset uses, so the
level tileset (Tilesets/level3.tsj) lists them in the same order.
"""

import math

import numpy as np

from . import backgrounds, core, tiles
from .palette import GOLD, INK, OUTLINE

T = 32
SEED = 9300
W, H = backgrounds.W, backgrounds.H


def _hex(s):
    return tuple(int(s[i:i + 2], 16) for i in (1, 3, 5))


# Deep ice, from the black of the lowest galleries to frost.
ICE = [_hex(c) for c in ("#05070d", "#09101b", "#0e1828", "#142238",
                         "#1b2f4a", "#24405f", "#315777", "#467493",
                         "#6a9bb5", "#a3cbdc", "#dff2f7")]
FROST = ICE[-1]


def chill(img, lo=0, hi=len(ICE) - 2, gamma=0.9, white=120):
    """Repaint every pixel on the ice ramp by its brightness; alpha stays."""
    out = img.copy()
    rgb = img[:, :, :3]
    lum = (rgb[:, :, 0] * 0.3 + rgb[:, :, 1] * 0.5 + rgb[:, :, 2] * 0.2) / white
    v = np.clip(lum, 0, 1) ** gamma
    ramp = ICE[lo:hi + 1]
    solid = img[:, :, 3] > 0
    core.paint_ramp(out, solid, v, ramp, sharp=1.5)
    out[:, :, 3] = img[:, :, 3]
    return out


def _frost_cap(img, depth=2, seed=0):
    """Rime on every upward-facing surface: the first rows under open air."""
    solid = img[:, :, 3] > 0
    open_above = np.vstack([np.ones((1, T), bool), ~solid[:-1]])
    rim = solid & open_above
    core.paint(img, rim, FROST)
    r = core.rng(SEED + seed)
    below = rim
    for d in range(1, depth + 1):
        below = core.shift(below, 0, 1) & solid
        core.paint(img, below & (r.random((T, T)) < 0.7 / d), ICE[8])
    # Glints where the rime catches the light.
    core.paint(img, rim & (r.random((T, T)) < 0.12), (255, 255, 255))
    return img


def _sparkles(img, seed, count):
    r = core.rng(SEED + seed)
    solid = img[:, :, 3] > 0
    for _ in range(count):
        x, y = int(r.integers(0, T)), int(r.integers(0, T))
        if solid[y, x]:
            core.paint(img, core.pixels(T, T, [(x, y)]), ICE[8])
    return img


def ground(top=False, left=False, right=False):
    img = chill(tiles.ground_tile(top=top, left=left, right=right), hi=9,
                gamma=0.8)
    _sparkles(img, 1 + top * 2 + left * 4 + right * 8, 5)
    if top:
        _frost_cap(img, 2, 3 + left + right * 2)
    return img


def ice_wall(top=False):
    img = chill(tiles.stone_wall_top() if top else tiles.stone_wall(), 0, 7)
    if top:
        _frost_cap(img, 3, 11)
    return img


def ice_bricks():
    """The wall behind the play space: dimmer than Level1's, nearly black."""
    return chill(tiles.brick_bg(), 2, 6, gamma=0.8, white=60)


def black_pool(piece):
    """Black ice water with shards standing out of it: it drowns the fire."""
    img = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    x0 = 2 if piece == 0 else 0
    x1 = T - 3 if piece == 2 else T - 1
    # The water, its surface at row 14, ripples in lighter lines.
    water = core.rect(T, T, x0, 14, x1, T - 1)
    wave = core.tile_noise(T, T, 4, SEED + 20 + piece, octaves=2)
    depth = (ys - 14) / 18
    core.paint_ramp(img, water, 0.55 - depth * 0.5 + (wave - 0.5) * 0.2,
                    ICE[0:5], sharp=2)
    ripple = water & (np.abs(np.sin(xs * 0.7 + ys * 1.9 + piece)) > 0.96) \
        & (ys > 16)
    core.paint(img, ripple, ICE[5])
    core.paint(img, core.rect(T, T, x0, 14, x1, 14), ICE[7])
    core.paint(img, core.rect(T, T, x0, 15, x1, 15), ICE[5])
    # Ice shards: thin, sharp, pale at the tip.
    r = core.rng(SEED + 30 + piece)
    for i in range(3):
        cx = 5 + i * 10 + int(r.integers(-2, 3))
        if cx - 3 < x0 or cx + 3 > x1:
            continue
        tip = 3 + int(r.integers(0, 5))
        lean = float(r.uniform(-1.5, 1.5))
        shard = core.polygon(T, T, [(cx - 3, 16), (cx + lean, tip),
                                    (cx + 3, 16)])
        v = 0.9 - (ys - tip) / (16 - tip) * 0.6 + (xs < cx + lean) * 0.15
        core.paint_ramp(img, shard, v, ICE[4:10], sharp=2)
        core.paint(img, core.pixels(T, T, [(int(cx + lean), tip)]), FROST)
    core.outline(img, OUTLINE)
    # Bank ends of frozen rock.
    for x, flip in ((x0, False), (x1, True)) if piece != 1 else ():
        if (piece == 0) != flip:
            xa, xb = (x - 2, x) if not flip else (x, x + 2)
            bank = core.rect(T, T, max(xa, 0), 12, min(xb, T - 1), T - 1)
            core.paint(img, bank, ICE[4])
            core.paint(img, core.rect(T, T, max(xa, 0), 12, min(xb, T - 1), 12),
                       FROST)
    return img


# ---------------------------------------------------------------- parallax


def _icicles(img, r, count, base, length, ramp, wrap=True):
    """Icicles hanging from a ceiling line (row per column)."""
    h, w = img.shape[:2]
    for _ in range(count):
        x = int(r.integers(0, w))
        top = int(base[x])
        ln = int(r.uniform(*length))
        half = r.uniform(2.5, 6.5)
        pts = []
        for dy in range(ln):
            t = dy / ln
            hw = half * (1 - t) ** 1.3
            for dx in range(-int(hw) - 1, int(hw) + 1):
                if abs(dx) <= hw:
                    pts.append(((x + dx) % w, top + dy))
        core.paint(img, core.pixels(w, h, pts), ramp[0])
        # Lit along the left edge.
        lit = [((x - int(half * (1 - dy / ln) ** 1.3)) % w, top + dy)
               for dy in range(ln)]
        core.paint(img, core.pixels(w, h, lit), ramp[1])


def deep_far():
    """The far gallery: no sky, only a faint blue glow from ice veins."""
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    glow = core.fbm(xs / W * 5, ys / H * 3, SEED + 40, 5, 64, octaves=4)
    v = 0.15 + (1 - np.abs(ys / H - 0.55) * 1.6) * 0.35 + (glow - 0.5) * 0.4
    core.paint_ramp(img, np.ones((H, W), bool), np.clip(v, 0, 1), ICE[0:4],
                    sharp=2.5)
    r = core.rng(SEED + 41)
    ceiling = backgrounds._ridge(SEED + 42, 10, 46, 26)
    rock = ys < ceiling[None, :]
    core.paint(img, rock, ICE[0])
    core.paint(img, core.bottom_edge(rock, wrap=True), ICE[2])
    _icicles(img, r, 40, ceiling, (10, 44), [ICE[1], ICE[3]])
    # Veins of glowing ice in the far wall.
    for _ in range(14):
        x, y = r.uniform(0, W), r.uniform(80, H - 40)
        ang = r.uniform(0, math.pi)
        for s in range(int(r.uniform(12, 40))):
            core.paint(img, core.pixels(W, H, [(int(x) % W, int(y) % H)]),
                       ICE[5] if s % 5 else ICE[7])
            ang += r.uniform(-0.5, 0.5)
            x += math.cos(ang)
            y += math.sin(ang) * 0.6
    return img


def deep_mid():
    img = core.canvas(W, H)
    ground = backgrounds._ridge(SEED + 50, 6, 292, 16)
    backgrounds._pillar_rank(img, SEED + 51, 8, (90, 200), (20, 40), ICE[4],
                             ICE[3], ICE[6], ground)
    backgrounds._pillar_rank(img, SEED + 52, 5, (50, 140), (40, 70), ICE[3],
                             ICE[2], ICE[5], ground + 16)
    ceiling = backgrounds._ridge(SEED + 53, 8, 18, 12)
    xs, ys = core.grid(W, H)
    core.paint(img, ys < ceiling[None, :], ICE[1])
    _icicles(img, core.rng(SEED + 54), 24, ceiling, (24, 96),
             [ICE[2], ICE[4]])
    return img


def deep_near():
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    floor = backgrounds._ridge(SEED + 60, 10, 330, 18)
    m = ys >= floor[None, :]
    r = core.rng(SEED + 61)
    for _ in range(8):
        cx = r.random() * W
        rx = r.uniform(16, 50)
        ry = rx * r.uniform(0.5, 0.8)
        cy = H - ry * 0.5
        m |= np.hypot(backgrounds._wrap_dx(xs, cx) / rx, (ys - cy) / ry) <= 1
    # Great icicles hanging into the near view from above.
    top = np.full(W, -1.0)
    core.paint(img, m, ICE[0])
    core.paint(img, core.top_edge(m, wrap=True), ICE[4])
    _icicles(img, r, 12, top, (40, 110), [ICE[0], ICE[3]])
    return img


# ---------------------------------------------------------------- the key


def key():
    """An old iron key with a gold bow, rimed with frost."""
    S = 32
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    bow = core.ring(xs, ys, 10, 11, 7, 3.2)
    shaft = core.rect(S, S, 15, 10, 28, 12)
    bit1 = core.rect(S, S, 22, 13, 24, 18)
    bit2 = core.rect(S, S, 26, 13, 28, 16)
    shape = bow | shaft | bit1 | bit2
    v = 0.75 - (ys - 4) / 22 + (xs < 12) * 0.1
    core.paint_ramp(img, shape, v, GOLD[1:7], sharp=2)
    core.paint(img, core.top_edge(shape) & (xs < 18), GOLD[6])
    core.paint(img, core.pixels(S, S, [(7, 6), (8, 5), (19, 10), (25, 10)]),
               FROST)
    core.paint(img, core.rect(S, S, 16, 12, 28, 12), GOLD[2])
    core.outline(img, INK)
    ring = core.dilate(core.alpha_mask(img)) & ~core.alpha_mask(img)
    core.paint(img, ring, ICE[8], alpha=70)
    return img


def ice_bridge():
    """A slab of clear ice four tiles long and half a tile thick."""
    w, h = 4 * T, T // 2
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    slab = core.rect(w, h, 0, 0, w - 1, h - 1)
    grain = core.fbm(xs / w * 8, ys / h * 2, SEED + 70, 8, 2, octaves=3)
    core.paint_ramp(img, slab, 0.75 - ys / h * 0.5 + (grain - 0.5) * 0.3,
                    ICE[4:10], sharp=2)
    core.paint(img, core.rect(w, h, 0, 0, w - 1, 0), FROST)
    core.paint(img, core.rect(w, h, 0, h - 1, w - 1, h - 1), ICE[3])
    r = core.rng(SEED + 71)
    for _ in range(10):
        x = int(r.integers(2, w - 6))
        y = int(r.integers(3, h - 3))
        core.paint(img, core.lines(w, h, [(x, y), (x + 4, y - 2)]), ICE[9])
    core.outline(img, OUTLINE)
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
        "stone_wall": ice_wall(),
        "stone_wall_top": ice_wall(top=True),
        "brick_bg": ice_bricks(),
    }
    terrain.update({f"paddle_{i}": black_pool(i) for i in range(3)})
    for name, img in terrain.items():
        save(img, f"Tiles/Level3/{name}.png")
    for name, fn in (("far", deep_far), ("mid", deep_mid), ("near", deep_near)):
        save(fn(), f"Sprites/Background/level3_{name}.png")
    save(key(), "Sprites/Items/key.png")
    save(ice_bridge(), "Sprites/Mechanics/ice_bridge.png")
    return files
