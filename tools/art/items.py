"""32x32 pick-ups. Each icon is outlined in ink and ringed with a faint
halo of its own colour so it stays readable against the dark world."""

import math

import numpy as np

from . import core, fire
from .palette import (FIRE, GREEN, INK, IRON, OUTLINE, PAPER,
                      VIOLET, WHITE, WOOD)

S = 32
SEED = 6100


def bezier(p0, p1, p2, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = (1 - t) ** 2
        b = 2 * (1 - t) * t
        c = t * t
        pts.append((a * p0[0] + b * p1[0] + c * p2[0],
                    a * p0[1] + b * p1[1] + c * p2[1]))
    return pts


def finish(img, halo, halo_alpha=80):
    """Ink outline, then a one pixel translucent halo outside it."""
    core.outline(img, OUTLINE)
    ring = core.dilate(core.alpha_mask(img), diagonal=False) & \
        ~core.alpha_mask(img)
    core.paint(img, ring, halo, alpha=halo_alpha)
    return img


# ---------------------------------------------------------------- firewood


def _log(face, r, back, bark_seed, lit=0.0):
    """A log seen three-quarters on: body towards back, end grain at face."""
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    fx, fy = face
    bx, by = fx + back[0], fy + back[1]
    # Body: every point within r of the segment from back to face.
    vx, vy = fx - bx, fy - by
    t = np.clip(((xs - bx) * vx + (ys - by) * vy) / (vx * vx + vy * vy), 0, 1)
    px, py = bx + t * vx, by + t * vy
    body = np.hypot(xs - px, ys - py) <= r
    # Bark is lit from above: rows nearer the top of the log are lighter.
    nx = (ys - py) / r
    stripes = core.noise(t * 5, nx * 2.5 + 5, bark_seed, 64, 64)
    v = 0.5 - nx * 0.45 + (stripes - 0.5) * 0.3 + lit
    core.paint_ramp(img, body, v, WOOD[1:5], sharp=2)
    # End grain: pale wood with growth rings and a dark heart.
    face_m = core.ellipse(xs, ys, fx, fy, r * 0.8, r)
    rings = np.hypot((xs - fx) / 0.8, ys - fy) / r
    core.paint(img, face_m, WOOD[6])
    core.paint(img, face_m & (np.abs(rings - 0.55) < 0.14), WOOD[4])
    core.paint(img, face_m & (rings < 0.2), WOOD[3])
    core.paint(img, core.edge_of(face_m) & (xs > fx), WOOD[3])
    core.outline(img, OUTLINE)
    return img


def firewood(glowing=False):
    img = core.canvas(S, S)
    back = (-9, -6)
    lit = 0.1 if glowing else 0.0
    # Two logs below, one resting in the groove on top.
    for face, seed in (((11, 24), 2), ((21, 24), 3), ((17, 15), 1)):
        core.over(img, _log(face, 4.5, back, SEED + seed, lit))
    finish(img, FIRE[3], 60)
    return img


# ---------------------------------------------------------------- spider lily


def spider_lily():
    img = core.canvas(S, S)
    cx, cy = 16, 14
    stem = core.lines(S, S, bezier((15, 31), (13, 23), (cx, cy + 2)), 1)
    core.paint(img, stem, GREEN[3])
    core.paint(img, stem & core.shift(stem, 1, 0), GREEN[4])
    # Petals curl back from the centre like the shells of a firework.
    for i, ang in enumerate(np.linspace(-math.pi * 0.95, -math.pi * 0.05, 6)):
        a = float(ang)
        tip = (cx + math.cos(a) * 7, cy + math.sin(a) * 5 + 2)
        mid = (cx + math.cos(a) * 5, cy + math.sin(a) * 6 - 1)
        pet = core.lines(S, S, bezier((cx, cy), mid, tip), 2)
        core.paint(img, pet, FIRE[2] if i % 2 else FIRE[1])
        core.paint(img, core.lines(S, S, bezier((cx, cy), mid, tip)[:12]),
                   FIRE[3])
    # Long stamens that end in sparks.
    sparks = []
    for i, ang in enumerate(np.linspace(-math.pi * 0.92, -math.pi * 0.08, 7)):
        a = float(ang)
        ln = 11 + (i % 2) * 2
        end = (cx + math.cos(a) * ln, cy + math.sin(a) * ln * 0.8 - 1)
        ctrl = (cx + math.cos(a) * ln * 0.5, cy + math.sin(a) * ln * 0.6 - 4)
        core.paint(img, core.lines(S, S, bezier((cx, cy), ctrl, end)),
                   FIRE[3] if i % 2 else FIRE[4])
        sparks.append(end)
    core.paint(img, core.ellipse(*core.grid(S, S), cx, cy, 1.6), FIRE[4])
    finish(img, FIRE[2], 70)
    for x, y in sparks:
        fire.spark_at(img, x, y, FIRE[7], halo=FIRE[5])
    return img


# ---------------------------------------------------------------- feather


def leap_feather(phase=0.3):
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    base, tip = np.array([7.0, 27.0]), np.array([24.0, 6.0])
    axis = tip - base
    length = float(np.hypot(*axis))
    ux, uy = axis / length
    along = ((xs - base[0]) * ux + (ys - base[1]) * uy) / length
    across = (xs - base[0]) * -uy + (ys - base[1]) * ux
    # Vane: wide in the middle, curving towards one side at the tip.
    width = 5.5 * np.clip(np.sin(np.clip((along - 0.12) / 0.88, 0, 1) *
                                 math.pi), 0, 1) ** 0.7
    bend = 1.5 * along ** 2
    vane = (np.abs(across - bend) <= width) & (along > 0.12) & (along < 1.0)
    barbs = (np.floor((along * length - np.abs(across) * 0.8) / 2.0) % 2) == 0
    heat = np.clip(along * 1.1, 0, 1)
    ramp = [FIRE[0], FIRE[1], FIRE[2], FIRE[3], FIRE[4], FIRE[5], FIRE[6]]
    core.paint_ramp(img, vane, heat * 0.85 + barbs * 0.12, ramp, sharp=2)
    notch = vane & (np.abs(across - bend) > width - 1.2) & \
        (np.abs(np.sin(along * 20)) > 0.85)
    img[notch] = 0
    shaft = core.lines(S, S, [tuple(base), tuple(base + axis * 0.95)], 1)
    core.paint(img, shaft, FIRE[6])
    core.paint(img, core.lines(S, S, [tuple(base), tuple(base + axis * 0.14)]),
               WOOD[5])
    # Flames lick off the upper end.
    inten = fire.flame_field(S, S, (21, 9), 9, 3.5, direction=(0.45, -1),
                             phase=phase, seed=SEED + 20, tongues=0.5)
    fire.paint_flame(img, inten)
    finish(img, FIRE[3], 70)
    r = core.rng(SEED + 21)
    fire.sparks(img, r, 4, (20, 1, 30, 8))
    return img


# ---------------------------------------------------------------- crown


def dark_crown():
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    pts = [(5, 25), (5, 13), (10, 19), (16, 9), (22, 19), (27, 13), (27, 25)]
    body = core.polygon(S, S, pts)
    v = 0.35 + (xs < 16) * 0.1 - (ys - 9) / 40
    core.paint_ramp(img, body, v, IRON[1:5], sharp=2)
    band = body & (ys > 20)
    core.paint(img, band, IRON[3])
    core.paint(img, band & (ys < 21), IRON[5])
    core.paint(img, band & (ys > 24), IRON[1])
    # The only light: a dull sheen on the left edges of the points.
    sheen = core.left_edge(body) & (ys < 20)
    core.paint(img, sheen, IRON[6])
    for x, y in ((5, 12), (16, 8), (27, 12)):
        core.paint(img, core.ellipse(xs, ys, x + 0.5, y + 0.5, 1.6), IRON[4])
        core.paint(img, core.pixels(S, S, [(x, y - 1)]), IRON[6])
    # Dim gems: violet in the middle, old blood red at the sides.
    core.paint(img, core.ellipse(xs, ys, 16.5, 22.5, 2.2, 2.0), VIOLET[3])
    core.paint(img, core.pixels(S, S, [(16, 21), (15, 22)]), VIOLET[5])
    for gx in (9.5, 23.5):
        core.paint(img, core.ellipse(xs, ys, gx, 22.5, 1.4, 1.4), FIRE[0])
        core.paint(img, core.pixels(S, S, [(int(gx) - 1, 21)]), FIRE[1])
    core.paint(img, core.ellipse(xs, ys, 16, 15.5, 1.2, 1.6), VIOLET[2])
    finish(img, VIOLET[4], 90)
    return img


# ---------------------------------------------------------------- maze map

MAP = 28          # the whole map is MAP x MAP pixels
CELLS = 9         # maze cells per side (3 pixels each)


def _maze_walls():
    """Carve a maze with a seeded depth-first search; return wall pixels."""
    r = core.rng(SEED + 40)
    n = CELLS
    size = n * 3 + 1
    wall = np.ones((size, size), bool)
    seen = np.zeros((n, n), bool)
    stack = [(0, n // 2)]
    seen[0, n // 2] = True
    while stack:
        cx, cy = stack[-1]
        wall[cy * 3 + 1:cy * 3 + 3, cx * 3 + 1:cx * 3 + 3] = False
        nbrs = [(cx + dx, cy + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1),
                                                  (0, -1))
                if 0 <= cx + dx < n and 0 <= cy + dy < n
                and not seen[cy + dy, cx + dx]]
        if not nbrs:
            stack.pop()
            continue
        nx, ny = nbrs[int(r.integers(0, len(nbrs)))]
        # Open the wall between the two cells.
        wx0 = min(cx, nx) * 3 + 1
        wy0 = min(cy, ny) * 3 + 1
        if nx != cx:
            wall[cy * 3 + 1:cy * 3 + 3, wx0 + 2] = False
        else:
            wall[wy0 + 2, cx * 3 + 1:cx * 3 + 3] = False
        seen[ny, nx] = True
        stack.append((nx, ny))
    # Entrance on the left, exit on the right.
    wall[(n // 2) * 3 + 1:(n // 2) * 3 + 3, 0] = False
    wall[3 * 2 + 1:3 * 2 + 3, size - 1] = False
    return wall


def maze_map():
    """The whole map, before it was torn: returns (image, tear column per row)."""
    img = core.canvas(MAP, MAP)
    xs, ys = core.grid(MAP, MAP)
    paper = np.ones((MAP, MAP), bool)
    # Worn corners.
    for cx, cy in ((0, 0), (MAP - 1, 0), (0, MAP - 1), (MAP - 1, MAP - 1)):
        paper &= ~core.pixels(MAP, MAP, [(cx, cy)])
    stain = core.tile_noise(MAP, MAP, 4, SEED + 41, octaves=3)
    core.paint_ramp(img, paper, 0.5 + (stain - 0.5) * 0.8, PAPER[4:7],
                    sharp=2)
    walls = _maze_walls()
    off = (MAP - walls.shape[0]) // 2
    wm = np.zeros((MAP, MAP), bool)
    wm[off:off + walls.shape[0], off:off + walls.shape[1]] = walls
    core.paint(img, wm, PAPER[1])
    # Start (a little flame) and goal (a red cross).
    sy = off + (CELLS // 2) * 3 + 1
    core.paint(img, core.pixels(MAP, MAP, [(off + 1, sy), (off + 2, sy + 1),
                                           (off + 1, sy + 1)]), FIRE[4])
    gx, gy = off + (CELLS - 1) * 3 + 1, off + 2 * 3 + 1
    core.paint(img, core.pixels(MAP, MAP, [(gx, gy), (gx + 1, gy + 1)]),
               FIRE[2])
    core.paint(img, core.pixels(MAP, MAP, [(gx + 1, gy), (gx, gy + 1)]),
               FIRE[1])
    # The tear wanders down the middle.
    r = core.rng(SEED + 42)
    tear = np.zeros(MAP, int)
    x = MAP // 2
    for y in range(MAP):
        x = int(np.clip(x + r.integers(-1, 2), MAP // 2 - 2, MAP // 2 + 2))
        tear[y] = x
    return img, tear


def maze_half(side):
    """side 0 = left piece, 1 = right piece, centred in a 32x32 icon."""
    full, tear = maze_map()
    xs = np.arange(MAP)[None, :]
    keep = xs < tear[:, None] if side == 0 else xs >= tear[:, None]
    piece = full.copy()
    piece[~keep] = 0
    # Torn fibres are lighter along the edge.
    m = core.alpha_mask(piece)
    edge = (core.right_edge(m) if side == 0 else core.left_edge(m))
    core.paint(piece, edge, (196, 172, 130))
    img = core.canvas(S, S)
    cols = np.where(m.any(axis=0))[0]
    width = cols[-1] - cols[0] + 1
    ox = (S - width) // 2 - cols[0]
    core.over(img, piece, ox + (1 if side else -1), 2)
    # Slight tilt: shift rows to make the scrap look dropped, not scanned.
    for y in range(S):
        img[y] = np.roll(img[y], (y - 16) // 12 * (1 if side else -1), axis=0)
    finish(img, PAPER[5], 60)
    return img


# ---------------------------------------------------------------- sky spark


def sky_spark(phase=0.0):
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    # The trail: a wavering line that narrows and cools towards the ground.
    r = core.rng(SEED + 60)
    for y in range(9, 31):
        t = (y - 9) / 22
        x = 16 + math.sin(y * 0.45 + phase * 6.28) * 1.5 * t
        w = 1 if t > 0.35 else 2
        col = FIRE[max(1, 5 - int(t * 5))]
        if t > 0.7 and y % 2:
            continue
        core.paint(img, core.rect(S, S, int(x) - (w > 1), y, int(x), y), col)
    # The flare head pushing upward.
    inten = fire.flame_field(S, S, (16, 8.5), 8, 3.8, phase=phase,
                             seed=SEED + 61, tongues=0.3, wobble=0.2)
    fire.paint_flame(img, inten)
    core.paint(img, core.ellipse(xs, ys, 16, 9, 1.8), FIRE[7])
    # Starburst rays reaching up and out.
    for ang in (-90, -55, -125, -25, -155):
        a = math.radians(ang)
        x0, y0 = 16 + math.cos(a) * 6, 8 + math.sin(a) * 6
        x1, y1 = 16 + math.cos(a) * 9, 8 + math.sin(a) * 9
        core.paint(img, core.lines(S, S, [(x0, y0), (x1, y1)]), FIRE[5])
    finish(img, FIRE[4], 70)
    fire.sparks(img, r, 5, (8, 12, 24, 28), [FIRE[4], FIRE[5]])
    return img


# ---------------------------------------------------------------- frog


def little_frog():
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    body = core.ellipse(xs, ys, 15, 21, 9.5, 6.5)
    head = core.ellipse(xs, ys, 20, 16, 7, 5)
    thigh = core.ellipse(xs, ys, 9, 23, 5, 4.5)
    shape = body | head | thigh
    v = 0.6 - (ys - 14) / 18 + (xs - 15) / 60
    core.paint_ramp(img, shape, v, GREEN[2:6], sharp=2)
    core.paint(img, core.edge_of(thigh) & body & (xs > 9), GREEN[2])
    belly = core.ellipse(xs, ys, 18, 24, 6, 3) & body
    core.paint(img, belly, GREEN[6])
    spots = core.pixels(S, S, [(11, 18), (14, 17), (8, 21), (12, 21)])
    core.paint(img, spots, GREEN[3])
    # Feet.
    core.paint(img, core.rect(S, S, 4, 27, 11, 28), GREEN[3])
    core.paint(img, core.rect(S, S, 20, 26, 24, 28), GREEN[4])
    core.paint(img, core.pixels(S, S, [(25, 28), (19, 28)]), GREEN[4])
    # Big eyes on top of the head.
    for ex in (17.5, 23.5):
        core.paint(img, core.ellipse(xs, ys, ex, 11.5, 2.8, 2.8), GREEN[5])
        core.paint(img, core.ellipse(xs, ys, ex, 11.5, 1.8, 1.8), WHITE)
        core.paint(img, core.rect(S, S, int(ex), 11, int(ex), 12), INK)
        core.paint(img, core.pixels(S, S, [(int(ex) - 1, 10)]), WHITE)
    # A wide smile.
    core.paint(img, core.lines(S, S, bezier((19, 18), (22, 19.5), (26, 17))),
               GREEN[1])
    core.paint(img, core.pixels(S, S, [(24, 16)]), GREEN[6])
    finish(img, GREEN[5], 60)
    # A drop of water: the frog dreams of a swim.
    drop = core.polygon(S, S, [(28, 3), (26, 7), (27, 8), (29, 8), (30, 7)])
    core.paint(img, drop, (80, 150, 210))
    core.paint(img, core.pixels(S, S, [(27, 6)]), (190, 230, 250))
    core.outline(img, OUTLINE)
    return img


# ---------------------------------------------------------------- the watcher


def watch_behind(phase=0.0):
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    # A hood of shadow that frays into smoke at the bottom.
    hood = core.ellipse(xs, ys, 16, 15, 11, 11)
    fray = core.noise(xs / 3, ys / 3 + phase * 4, SEED + 80, 64, 64)
    tail = (ys > 15) & (np.abs(xs - 16) < 11 - (ys - 15) * 0.4 + fray * 3) & \
        (ys < 29 + fray * 3)
    drip = (ys > 15) & (fray > 0.62) & (np.abs(xs - 16) < 12) & (ys < 31)
    shape = hood | tail | drip
    v = 0.5 - np.hypot(xs - 16, ys - 12) / 24
    core.paint_ramp(img, shape, v, VIOLET[0:4], sharp=2)
    # A single wide eye, almond shaped, with a slit pupil.
    eye = ((xs - 16) / 7) ** 2 + ((ys - 14.5) / 3.2) ** 2 <= 1
    eye &= np.abs(ys - 14.5) <= 3.2 * (1 - ((xs - 16) / 7.5) ** 2)
    core.paint(img, eye, VIOLET[6])
    core.paint(img, eye & (ys > 15.5), VIOLET[5])
    core.paint(img, core.ellipse(xs, ys, 16, 14.5, 2.6, 2.6) & eye, FIRE[2])
    core.paint(img, core.rect(S, S, 15, 12, 16, 16) & eye, INK)
    core.paint(img, core.pixels(S, S, [(18, 13)]), WHITE)
    core.paint(img, core.edge_of(eye) & (ys < 14), VIOLET[1])
    # Faint eyebrows of the mask.
    core.paint(img, core.lines(S, S, [(9, 9), (13, 8), (16, 9)]), VIOLET[4])
    core.paint(img, core.lines(S, S, [(16, 9), (19, 8), (23, 9)]), VIOLET[4])
    finish(img, VIOLET[4], 80)
    return img


ITEMS = {
    "firewood": firewood,
    "spider_lily": spider_lily,
    "leap_feather": leap_feather,
    "dark_crown": dark_crown,
    "maze_right": lambda: maze_half(1),
    "maze_left": lambda: maze_half(0),
    "sky_spark": sky_spark,
    "little_frog": little_frog,
    "watch_behind": watch_behind,
}


def generate(out):
    files = []
    for name, fn in ITEMS.items():
        path = f"{out}/Sprites/Items/{name}.png"
        core.save(fn(), path)
        files.append(path)
    return files
