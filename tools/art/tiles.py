"""32x32 terrain tiles: earth, cut stone walls and the dim background bricks.

Every texture here wraps on both axes, so any two tiles of a family sit
side by side without a seam. Edge shapes come from periodic profiles, which
lets neighbouring edge tiles line up as well.
"""

import numpy as np

from . import core
from .palette import EARTH, NIGHT, STONE, VIOLET

T = 32
SEED = 7300

LIT = (124, 110, 138)        # the top rim catching cold light
LIT_WARM = (150, 108, 88)    # and here and there a warm reflection
OUTLINE_DARK = (8, 7, 11)


def _stone_blobs(img, solid, r, count, ramp, rmin, rmax, outline_col):
    """Rounded stones embedded in a texture, wrapped around the tile."""
    xs, ys = core.grid(T, T)
    for _ in range(count):
        cx, cy = r.random() * T, r.random() * T
        rx = rmin + r.random() * (rmax - rmin)
        ry = rx * (0.6 + r.random() * 0.3)
        for ox in (-T, 0, T):
            for oy in (-T, 0, T):
                m = core.ellipse(xs, ys, cx + ox, cy + oy, rx, ry) & solid
                if not m.any():
                    continue
                # Light from above-left.
                lx = (xs - cx - ox) / rx
                ly = (ys - cy - oy) / ry
                v = np.clip(0.55 - 0.45 * ly - 0.25 * lx, 0, 1)
                edge = core.edge_of(m, wrap=True)
                core.paint_ramp(img, m, v, ramp, sharp=3)
                # Only the underside is outlined: a shadow, not a cartoon line.
                core.paint(img, edge & (ly > 0.3), outline_col)
                ring = core.dilate(m, wrap=True) & ~m & solid
                core.paint(img, ring & core.shift(m, 0, 1, True), outline_col)


def ground_fill():
    """The earth interior: dithered dirt with half-buried stones."""
    img = core.canvas(T, T)
    n = core.tile_noise(T, T, 4, SEED, octaves=3)
    solid = np.ones((T, T), bool)
    core.paint_ramp(img, solid, n * 0.9, EARTH[1:4], sharp=1.5)
    r = core.rng(SEED + 1)
    _stone_blobs(img, solid, r, 2, [STONE[1], STONE[2], STONE[3], STONE[4]],
                 3.0, 5.0, EARTH[0])
    _stone_blobs(img, solid, r, 7, [EARTH[3], STONE[3], STONE[4]], 1.2, 2.2,
                 EARTH[0])
    # Loose grains of grit.
    for _ in range(14):
        x, y = int(r.integers(0, T)), int(r.integers(0, T))
        col = EARTH[4] if r.random() < 0.6 else EARTH[0]
        core.paint(img, core.pixels(T, T, [(x, y)]), col)
    return img


def _profile(seed, lo, hi):
    """A periodic integer profile (one value per row or column)."""
    xs = np.arange(T, dtype=np.float32) + 0.5
    n = core.noise(xs / T * 4, np.full(T, 0.5, np.float32), seed, 4, 4)
    return np.rint(lo + n * (hi - lo)).astype(int)


TOP = _profile(SEED + 10, 1, 4)     # first solid row per column
SIDE = _profile(SEED + 11, 1, 3)    # first solid column per row (left side)
RSIDE = _profile(SEED + 12, 1, 3)   # the same from the right


def _solid(x, y, top, left, right):
    """Shape rule in tile coordinates, valid outside 0..31 as well."""
    ok = np.ones(np.shape(x), bool)
    if top:
        ok &= y >= TOP[x % T]
    if left:
        ok &= x >= SIDE[y % T]
    if right:
        ok &= x <= T - 1 - RSIDE[y % T]
    return ok


def ground_tile(top=False, left=False, right=False):
    img = ground_fill()
    pad = 4
    ys, xs = np.mgrid[-pad:T + pad, -pad:T + pad]
    big = _solid(xs, ys, top, left, right)
    if top and left:
        big &= ~((xs - SIDE[ys % T]) + (ys - TOP[xs % T]) < 2)
    if top and right:
        big &= ~(((T - 1 - RSIDE[ys % T]) - xs) + (ys - TOP[xs % T]) < 2)

    def crop(m):
        return m[pad:pad + T, pad:pad + T]

    solid = crop(big)
    # Depth below the open air, measured separately from above and the sides.
    depth_top = np.full((T, T), 99)
    depth_side = np.full((T, T), 99)
    open_above = ~big
    for d in range(6):
        hit = crop(big & core.shift(open_above, 0, d + 1))
        depth_top = np.where(hit & (depth_top == 99), d, depth_top)
    open_side = ~big
    for d in range(4):
        hit = crop(big & (core.shift(open_side, d + 1, 0) |
                          core.shift(open_side, -(d + 1), 0)))
        depth_side = np.where(hit & (depth_side == 99), d, depth_side)

    r = core.rng(SEED + 20)
    noise = core.tile_noise(T, T, 8, SEED + 21, octaves=2)
    # Sides: a dark rim and a band of harder stone.
    core.paint(img, solid & (depth_side == 0), STONE[1])
    core.paint(img, solid & (depth_side == 1), STONE[3])
    core.paint(img, solid & (depth_side == 2) & (noise > 0.45), STONE[2])
    # Top: a stone crust whose upper rim catches the light.
    crust = solid & (depth_top <= 3 + (noise > 0.55))
    core.paint_ramp(img, crust, 1 - depth_top / 4.5, STONE[2:6], sharp=2)
    under = solid & (depth_top == 4 + (noise > 0.55)) & (noise > 0.3)
    core.paint(img, under, EARTH[0])
    rim = solid & (depth_top == 0)
    core.paint(img, rim, LIT)
    warm = rim & (r.random((T, T)) < 0.18)
    core.paint(img, warm, LIT_WARM)
    core.paint(img, solid & (depth_top == 0) & (depth_side == 0), STONE[4])
    img[~solid] = 0
    return img


# ---------------------------------------------------------------- walls


def _blocks(rows, seed):
    """Rectangles (x, y, w, h) of a running-bond course pattern."""
    r = core.rng(seed)
    out = []
    y = 0
    for row, hgt in enumerate(rows):
        off = 0 if row % 2 == 0 else 8
        x = off
        while x < off + T:
            wid = 16 if r.random() < 0.7 else 8
            wid = min(wid, off + T - x)
            out.append((x, y, wid, hgt))
            x += wid
        y += hgt
    return out


def _block_wall(seed, ramp, mortar, rows, contrast=1.0, chips=True):
    img = core.canvas(T, T, mortar)
    r = core.rng(seed)
    xs, ys = core.grid(T, T)
    grain = core.tile_noise(T, T, 8, seed + 1, octaves=3)
    for (bx, by, bw, bh) in _blocks(rows, seed + 2):
        # A block, minus its one-pixel mortar joint at right and bottom.
        gx = (np.arange(T)[None, :] - bx) % T
        gy = (np.arange(T)[:, None] - by) % T
        m = (gx < bw - 1) & (gy < bh - 1)
        tone = r.random() * 0.25
        v = 0.35 + tone + (grain - 0.5) * 0.5 * contrast
        core.paint_ramp(img, m, v, ramp[1:-1], sharp=2)
        core.paint(img, m & (gy == 0), ramp[-1])
        core.paint(img, m & (gx == 0) & (gy > 0), ramp[-2])
        core.paint(img, m & (gy == bh - 2), ramp[0])
        if chips and r.random() < 0.5:
            cx = (bx + 2 + int(r.integers(0, max(bw - 4, 1)))) % T
            cy = (by + 2 + int(r.integers(0, max(bh - 4, 1)))) % T
            crack = core.pixels(T, T, [(cx, cy), ((cx + 1) % T, cy + 1),
                                       ((cx + 1) % T, cy + 2)])
            core.paint(img, crack & m, ramp[0])
    return img


def stone_wall():
    return _block_wall(SEED + 30, STONE[0:5], OUTLINE_DARK, [8, 8, 8, 8])


def stone_wall_top():
    img = stone_wall()
    # A capstone course along the top with a lit upper edge.
    cap = core.rect(T, T, 0, 0, T - 1, 5)
    grain = core.tile_noise(T, T, 8, SEED + 33, octaves=2)
    core.paint_ramp(img, cap, 0.45 + (grain - 0.5) * 0.5, STONE[2:5], sharp=2)
    core.paint(img, core.rect(T, T, 0, 0, T - 1, 0), LIT)
    r = core.rng(SEED + 34)
    warm = core.rect(T, T, 0, 0, T - 1, 0) & (r.random((T, T)) < 0.2)
    core.paint(img, warm, LIT_WARM)
    core.paint(img, core.rect(T, T, 0, 1, T - 1, 1), STONE[4])
    core.paint(img, core.rect(T, T, 0, 5, T - 1, 5), STONE[1])
    core.paint(img, core.rect(T, T, 0, 6, T - 1, 6), OUTLINE_DARK)
    for x in (7, 23):  # joints in the cap
        core.paint(img, core.rect(T, T, x, 1, x, 5), STONE[1])
    return img


def brick_bg():
    """A dim wall behind the play space: low contrast, cold and violet."""
    ramp = [NIGHT[1], (24, 20, 36), (29, 24, 42), (34, 28, 49), (40, 33, 56)]
    img = _block_wall(SEED + 40, ramp, NIGHT[0], [8, 8, 8, 8], contrast=0.6)
    r = core.rng(SEED + 41)
    # A few bricks lost to the dark and a faint trace of old soot.
    soot = core.tile_noise(T, T, 4, SEED + 42, octaves=2)
    core.paint(img, soot > 0.66, NIGHT[1])
    for _ in range(3):
        x, y = int(r.integers(0, T)), int(r.integers(0, T))
        core.paint(img, core.pixels(T, T, [(x, y)]), VIOLET[2])
    return img


def generate(out):
    tiles = {
        "ground_fill": ground_tile(),
        "ground_top": ground_tile(top=True),
        "ground_left_top": ground_tile(top=True, left=True),
        "ground_right_top": ground_tile(top=True, right=True),
        "ground_left": ground_tile(left=True),
        "ground_right": ground_tile(right=True),
        "stone_wall": stone_wall(),
        "stone_wall_top": stone_wall_top(),
        "brick_bg": brick_bg(),
    }
    files = []
    for name, img in tiles.items():
        path = f"{out}/Tiles/{name}.png"
        core.save(img, path)
        files.append(path)
    return files
