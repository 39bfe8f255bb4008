"""Parallax layers (640x360, wrapping horizontally) and the title backdrop."""

import math

import numpy as np

from . import core, fire
from .palette import FIRE, NIGHT, VIOLET

W, H = 640, 360
SEED = 9100


def _wrap_dx(xs, cx, period=W):
    d = (xs - cx) % period
    return np.where(d > period / 2, d - period, d)


def _ridge(seed, cells, base, amp, w=W, octaves=4, gain=0.5):
    """A horizon line (row per column) that wraps every w pixels."""
    xs = np.arange(w, dtype=np.float32) + 0.5
    n = core.fbm(xs / w * cells, np.full(w, 0.5, np.float32), seed, cells, 4,
                 octaves, gain)
    return base - (n - 0.5) * 2 * amp


def sky(w, h, seed, top=0, bottom=4, haze=0.1):
    """Dithered vertical gradient through the night ramp."""
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    clouds = core.fbm(xs / w * 6, ys / h * 3, seed, 6, 64, octaves=4)
    v = (ys / h) + (clouds - 0.5) * haze * 2
    ramp = NIGHT[top:bottom + 1]
    core.paint_ramp(img, np.ones((h, w), bool), np.clip(v, 0, 1), ramp,
                    sharp=2.5)
    return img


def stars(img, r, count, max_y, wrap=True):
    h, w = img.shape[:2]
    cols = [(120, 118, 160), (150, 150, 196), (200, 196, 230),
            (214, 170, 120)]
    for i in range(count):
        x = int(r.integers(0, w))
        # Denser towards the top of the sky.
        y = int(max_y * r.random() ** 1.6)
        c = cols[int(r.integers(0, 3))] if r.random() > 0.08 else cols[3]
        dim = 0.35 + 0.65 * r.random()
        c = tuple(int(NIGHT[1][k] + (c[k] - NIGHT[1][k]) * dim)
                  for k in range(3))
        core.paint(img, core.pixels(w, h, [(x % w, y)]), c)
        if r.random() < 0.06:
            # A brighter star with a small cross, wrapped at the seam.
            arm = tuple(int(v * 0.6 + NIGHT[2][k] * 0.4)
                        for k, v in enumerate(c))
            pts = [((x + 1) % w, y), ((x - 1) % w, y), (x, y - 1), (x, y + 1)]
            core.paint(img, core.pixels(w, h, pts), arm)
            core.paint(img, core.pixels(w, h, [(x, y)]), (236, 232, 255))


def crystals(img, r, count, ceiling):
    """Faint violet crystals hanging from the cave ceiling."""
    h, w = img.shape[:2]
    for _ in range(count):
        x = int(r.integers(0, w))
        y = int(ceiling[x]) - 1
        size = int(r.integers(2, 5))
        pts = [((x + dx) % w, y + dy) for dy in range(size * 2)
               for dx in range(-size + 1, size) if abs(dx) * 2 + dy < size * 2]
        core.paint(img, core.pixels(w, h, pts), VIOLET[2])
        core.paint(img, core.pixels(w, h, [((x - 1) % w, y + dy)
                                           for dy in range(size)]), VIOLET[4])
        core.paint(img, core.pixels(w, h, [(x, y + size * 2 - 1)]), VIOLET[5])


def far():
    img = sky(W, H, SEED, 0, 4, haze=0.12)
    r = core.rng(SEED + 1)
    # Cave mouth: a jagged ceiling of rock across the top edge.
    ceiling = _ridge(SEED + 2, 12, 22, 16)
    xs, ys = core.grid(W, H)
    stars(img, r, 260, 250)
    rock = ys < ceiling[None, :]
    core.paint(img, rock, NIGHT[0])
    core.paint(img, core.bottom_edge(rock, wrap=True), NIGHT[2])
    crystals(img, r, 16, ceiling)
    return img


def _pillar_rank(img, seed, count, tops, widths, col, shadow, rim, ground):
    """One rank of rock pillars: tapering, ragged, with ledges."""
    r = core.rng(seed)
    xs, ys = core.grid(W, H)
    rank = ys >= ground[None, :]
    shade = np.zeros((H, W), bool)
    for i in range(count):
        cx = (i + r.uniform(0.2, 0.8)) * W / count
        hw = r.uniform(*widths) / 2
        peak = r.uniform(*tops)
        dx = _wrap_dx(xs, cx)
        s = seed * 31 + i
        # Width tapers towards the top; the sides are ragged.
        along = np.clip((ys - peak) / (H - peak), 0, 1)
        half = hw * (0.55 + 0.45 * along)
        rag = core.noise(ys / 7, np.full_like(ys, i * 7.0), s, 64, 64)
        rag2 = core.noise(ys / 7 + 20, np.full_like(ys, i * 7.0), s, 64, 64)
        left = -half + (rag - 0.5) * 6
        right = half + (rag2 - 0.5) * 6
        crown = core.noise(dx / 5 + 30, np.full_like(dx, i * 3.0), s + 1, 64,
                           64)
        top = peak + (crown - 0.5) * 10 + (dx / hw) ** 2 * 8
        m = (dx >= left) & (dx <= right) & (ys >= top)
        rank |= m
        # The right flank is in shadow.
        shade |= m & (dx > right - hw * 0.22)
        # Ledges: thin dark cracks at irregular heights.
        for k in range(int(r.integers(2, 5))):
            ly = r.uniform(peak + 15, H - 30)
            crack = m & (np.abs(ys - ly - (dx / hw) * 3) < 0.5) & (
                dx < right - 2)
            shade |= crack
    core.paint(img, rank, col)
    core.paint(img, shade & rank, shadow)
    edge = (core.top_edge(rank, wrap=True) |
            core.left_edge(rank, wrap=True)) & ~shade
    core.paint(img, edge & (ys < H - 30), rim)
    return rank


def mid():
    img = core.canvas(W, H)
    ground = _ridge(SEED + 10, 6, 300, 14)
    _pillar_rank(img, SEED + 20, 9, (110, 210), (22, 44), NIGHT[3],
                 NIGHT[2], NIGHT[4], ground)
    _pillar_rank(img, SEED + 21, 5, (60, 150), (44, 76), NIGHT[2],
                 NIGHT[1], NIGHT[3], ground + 14)
    return img


def near():
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    dark, edge = (9, 8, 14), (22, 19, 32)
    ground = _ridge(SEED + 40, 10, 334, 16)
    boulders = core.rng(SEED + 41)
    m = ys >= ground[None, :]
    for _ in range(9):
        cx = boulders.random() * W
        rx = boulders.uniform(18, 56)
        ry = rx * boulders.uniform(0.55, 0.8)
        cy = H - ry * 0.6
        ddx, ddy = _wrap_dx(xs, cx) / rx, (ys - cy) / ry
        # Ragged outline: the radius varies with the angle around the rock.
        ang = (np.arctan2(ddy, ddx) / (2 * math.pi) + 0.5) * 7
        bump = core.noise(ang, np.full_like(ang, 0.5), int(cx), 7, 4)
        m |= np.hypot(ddx, ddy) <= 0.8 + bump * 0.4
    # Leaning spurs of rock.
    for _ in range(5):
        cx = boulders.random() * W
        hgt = boulders.uniform(30, 70)
        lean = boulders.uniform(-0.4, 0.4)
        half = boulders.uniform(6, 12)
        up = np.clip((H - ys) / hgt, 0, 1)
        m |= (np.abs(_wrap_dx(xs, cx) - lean * (H - ys)) < half * (1 - up)) & (
            ys > H - hgt)
    core.paint(img, m, dark)
    roots(img, core.rng(SEED + 42), ground, dark)
    m = core.alpha_mask(img)
    core.paint(img, core.top_edge(m, wrap=True), edge)
    # A few glowing fungus caps.
    r = core.rng(SEED + 43)
    for _ in range(9):
        x = int(r.integers(0, W))
        y = int(ground[x]) - 1
        core.paint(img, core.pixels(W, H, [(x, y), ((x + 1) % W, y)]),
                   VIOLET[4])
        core.paint(img, core.pixels(W, H, [(x, y - 1)]), VIOLET[6])
    return img


def roots(img, r, ground, col):
    """Roots curling up out of the rocks, thick at the base, wrapped."""
    h, w = img.shape[:2]
    for _ in range(22):
        x = r.random() * w
        y = ground[int(x) % w] + 3
        ang = -math.pi / 2 + r.uniform(-0.9, 0.9)
        length = int(r.uniform(20, 80))
        curl = r.uniform(-0.08, 0.08)
        for s in range(length):
            width = 3 if s < length * 0.3 else 2 if s < length * 0.65 else 1
            pts = [((int(x) + k) % w, int(y)) for k in range(width)]
            core.paint(img, core.pixels(w, h, pts), col)
            ang += curl + r.uniform(-0.2, 0.2)
            x += math.cos(ang)
            y += math.sin(ang)


def menu_bg():
    """Drawn at half size and doubled so its pixels match the game's."""
    w, h = W, H
    img = sky(w, h, SEED + 50, 0, 3, haze=0.08)
    xs, ys = core.grid(w, h)
    stars(img, core.rng(SEED + 51), 220, 190)
    layers = [(SEED + 60, 5, 246, 18, (30, 22, 44)),
              (SEED + 61, 7, 266, 22, (20, 15, 30)),
              (SEED + 62, 9, 296, 20, (12, 10, 18)),
              (SEED + 63, 12, 328, 14, (7, 6, 11))]
    ridges = [_ridge(seed, cells, base, amp)
              for seed, cells, base, amp, _ in layers]
    # The distant fire sits on the farthest ridge, seen through a valley.
    gx = w * 0.5
    gy = float(ridges[0][int(gx)])
    d = np.hypot((xs - gx) / 1.7, ys - gy) / 190
    # Drifting smoke breaks the glow into uneven bands.
    smoke = core.fbm(xs / w * 8, ys / h * 10, SEED + 52, 8, 10, octaves=3)
    warmth = np.clip(1 - d, 0, 1) ** 1.7 * (0.75 + 0.5 * smoke)
    ramp = [NIGHT[2], (46, 26, 52), (82, 32, 44), (132, 46, 34),
            (186, 72, 30), FIRE[4], FIRE[5]]
    core.paint_ramp(img, warmth > 0.06, warmth, ramp, sharp=2.5)
    for i, (line, layer) in enumerate(zip(ridges, layers)):
        col = layer[4]
        if i == 1:
            dip = np.exp(-((np.arange(w) + 0.5 - gx) / 46) ** 2) * 26
            line = line + dip
        m = ys >= line[None, :]
        core.paint(img, m, col)
        if i < 2:
            # Rims facing the fire catch its light.
            lit = np.clip(1 - np.abs(xs - gx) / (150 - i * 30), 0, 1)
            top = core.top_edge(m)
            core.paint(img, top & (lit > 0.2), FIRE[1] if i else (120, 44, 36))
            core.paint(img, top & (lit > 0.6), FIRE[2] if i else FIRE[3])
        if i == 0:
            inten = fire.flame_field(w, h, (gx, gy - 4), 18, 4.5, phase=0.3,
                                     seed=SEED + 70, tongues=0.5)
            fire.paint_flame(img, inten)
    r = core.rng(SEED + 71)
    for _ in range(60):
        ex = gx + r.normal(0, 60)
        ey = gy - 6 - r.random() ** 0.7 * 190
        fire.spark_at(img, ex, ey, FIRE[int(r.integers(2, 6))])
    return core.upscale(img, 2)


def generate(out):
    files = []
    for name, fn in (("far", far), ("mid", mid), ("near", near),
                     ("menu_bg", menu_bg)):
        path = f"{out}/Sprites/Background/{name}.png"
        core.save(fn(), path)
        files.append(path)
    return files
