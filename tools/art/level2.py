"""The machine caves of Level2: the key item (a brass gear), the iron door of the upper route, the
turning gears set into the cave walls, the machine tiles (riveted iron panels, hanging chains, rails) and
the three parallax layers with giant gears, trusses and pipes.

Same pixel rules as the rest of the art: 32 pixels are one world unit, light comes from the upper left,
outlines are ink, and everything random is seeded.
"""

import math

import numpy as np

from . import core
from .items import finish
from .palette import FIRE, GOLD, IRON, NIGHT, OUTLINE, STONE, VIOLET

T = 32
SEED = 12200
W, H = 640, 360  # parallax layers, wrapping horizontally
GEAR_FRAMES = 8  # a quarter tooth each: two teeth, one spoke's turn, loop seamlessly


# ---------------------------------------------------------------- gears


def gear_mask(xs, ys, cx, cy, r_out, r_root, teeth, phase=0.0, hole=0.0):
    """A toothed wheel: the root disc plus trapezoid teeth, turned by `phase` teeth."""
    d = np.hypot(xs - cx, ys - cy)
    a = np.arctan2(ys - cy, xs - cx) / (2 * math.pi) * teeth + phase
    along = np.abs((a % 1.0) - 0.5)  # 0 at a tooth's centre, 0.5 between teeth
    # Teeth narrow towards their tips.
    width = 0.27 - 0.09 * np.clip((d - r_root) / max(r_out - r_root, 1e-3), 0, 1)
    m = (d <= r_root) | ((d <= r_out) & (along < width))
    if hole > 0:
        m &= d > hole
    return m


def _shade_gear(img, m, xs, ys, cx, cy, r, ramp):
    """Iron lit from the upper left, with a bright rim on the lit side."""
    v = 0.55 - ((xs - cx) + (ys - cy)) / (2.6 * r)
    core.paint_ramp(img, m, np.clip(v, 0, 1), ramp, sharp=2.5)
    rim = core.edge_of(m)
    lit = rim & ((xs - cx) + (ys - cy) < 0)
    core.paint(img, lit, ramp[-1])
    core.paint(img, rim & ~lit, ramp[0])


def wall_gear(size, teeth, spokes, phase, ramp=None):
    """A gear turning in the cave wall, `size` pixels across, turned by `phase` teeth."""
    ramp = ramp or IRON[1:6]
    img = core.canvas(size, size)
    xs, ys = core.grid(size, size)
    c = size / 2
    r_out = c - 1.5
    r_root = r_out - max(3.0, size * 0.07)
    m = gear_mask(xs, ys, c, c, r_out, r_root, teeth, phase)
    # Windows between the spokes, turning with the teeth.
    d = np.hypot(xs - c, ys - c)
    a = np.arctan2(ys - c, xs - c) / (2 * math.pi) * spokes + phase * spokes / teeth
    window = (d > r_root * 0.38) & (d < r_root * 0.78) & (np.abs((a % 1.0) - 0.5) < 0.33)
    m &= ~window
    _shade_gear(img, m, xs, ys, c, c, r_out, ramp)
    # Rivets on the rim ring, the hub and its axle.
    ring = core.ring(xs, ys, c, c, r_root * 0.86, r_root * 0.80) & m
    core.paint(img, ring, ramp[0])
    hub = core.ellipse(xs, ys, c, c, r_root * 0.28)
    core.paint(img, hub, ramp[3])
    core.paint(img, core.edge_of(hub), ramp[0])
    core.paint(img, core.ellipse(xs, ys, c - 1, c - 1, max(1.5, r_root * 0.09)), GOLD[4])
    core.outline(img, OUTLINE)
    return img


def gear_item():
    """The key item "齿轮": a small brass gear with a warm glint, readable against the dark."""
    img = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    m = gear_mask(xs, ys, 16, 16, 13, 10, 8, 0.0, hole=3.2)
    _shade_gear(img, m, xs, ys, 16, 16, 13, GOLD[1:7])
    core.paint(img, core.ring(xs, ys, 16, 16, 6.5, 5.2) & m, GOLD[2])
    # A glint on the upper-left tooth and an ember light in the hole's rim.
    core.paint(img, core.pixels(T, T, [(9, 7), (10, 7), (9, 8)]), (255, 246, 214))
    core.paint(img, core.ring(xs, ys, 16, 16, 4.2, 3.2) & (ys > 16), FIRE[4])
    return finish(img, GOLD[5], 90)


# ---------------------------------------------------------------- the door


def door():
    """The iron door of the upper route, 1 x 3 units: bands, rivets and a gear lock in the middle."""
    w, h = T, 3 * T
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    frame = core.rect(w, h, 0, 0, w - 1, h - 1)
    n = core.tile_noise(w, h, 3, SEED + 5, octaves=3)
    core.paint_ramp(img, frame, 0.4 + (n - 0.5) * 0.4, STONE[2:6], sharp=2)
    leaf = core.rect(w, h, 4, 6, w - 5, h - 1)
    # An arched top.
    leaf &= ~((ys < 14) & (np.hypot(xs - w / 2, ys - 14) > w / 2 - 4))
    grain = core.fbm(xs / w * 2, ys / 6, SEED + 6, 2, 64, octaves=3)
    core.paint_ramp(img, leaf, 0.35 + (grain - 0.5) * 0.6, IRON[1:5], sharp=2)
    core.paint(img, core.left_edge(leaf), IRON[5])
    core.paint(img, core.right_edge(leaf), IRON[0])
    for y in (24, 70):
        band = leaf & core.rect(w, h, 0, y, w, y + 2)
        core.paint(img, band, IRON[4])
        core.paint(img, band & core.rect(w, h, 0, y, w, y), IRON[6])
        core.paint(img, core.pixels(w, h, [(7, y + 1), (w - 8, y + 1)]), GOLD[4])
    # The lock: a gear-shaped plate that glows with the fire it waits for.
    lock = gear_mask(xs, ys, w / 2, 48, 8, 6, 8, 0.0, hole=2.2)
    _shade_gear(img, lock, xs, ys, w / 2, 48, 8, GOLD[1:6])
    core.paint(img, core.ellipse(xs, ys, w / 2, 48, 2.2), FIRE[3])
    core.paint(img, core.pixels(w, h, [(w // 2, 47)]), FIRE[6])
    core.outline(img, OUTLINE)
    return img


# ---------------------------------------------------------------- tiles


def iron_panel():
    """The wall behind the machines: one dark riveted iron plate per tile, wrapping on both axes."""
    img = core.canvas(T, T)
    ramp = [NIGHT[1], (21, 19, 30), (25, 23, 35), (29, 27, 40), (34, 31, 46), (40, 37, 54)]
    xs, ys = core.grid(T, T)
    # Brushed along x, darker towards the bottom of each plate.
    brush = core.fbm(xs / T * 2, ys / 1.5, SEED + 10, 2, 64, octaves=2)
    plate = core.rect(T, T, 0, 0, T - 2, T - 2)
    core.paint_ramp(img, plate, 0.55 + (brush - 0.5) * 0.35 - ys / T * 0.3, ramp[1:5], sharp=2)
    core.paint(img, core.rect(T, T, 0, 0, T - 2, 0), ramp[5])
    core.paint(img, core.rect(T, T, 0, 1, 0, T - 2), ramp[4])
    core.paint(img, core.rect(T, T, T - 1, 0, T - 1, T - 1), NIGHT[0])
    core.paint(img, core.rect(T, T, 0, T - 1, T - 1, T - 1), NIGHT[0])
    rivets = [(3, 3), (T - 5, 3), (3, T - 5), (T - 5, T - 5)]
    core.paint(img, core.pixels(T, T, rivets), ramp[5])
    core.paint(img, core.pixels(T, T, [(x + 1, y + 1) for x, y in rivets]), NIGHT[0])
    # A few specks of rust.
    r = core.rng(SEED + 11)
    for _ in range(3):
        x, y = int(r.integers(4, T - 6)), int(r.integers(4, T - 6))
        core.paint(img, core.pixels(T, T, [(x, y)]), (52, 32, 30))
    return img


def chain():
    """A hanging chain, one unit of links, tiling vertically: hung in front of the panels."""
    img = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    # A link seen face on, then one edge on whose ends reach into the face links above and below.
    face = (((xs - 16) / 4.5) ** 2 + ((ys - 8) / 8.4) ** 2 <= 1) & \
        ~(((xs - 16) / 2.0) ** 2 + ((ys - 8) / 5.6) ** 2 <= 1)
    edge = core.rect(T, T, 15, 13, 17, T - 1) | core.rect(T, T, 15, 0, 17, 2)
    edge &= ~face
    core.paint_ramp(img, face, np.clip(0.6 - (xs - 16) / 10 - (ys - 8) / 24, 0, 1), IRON[2:7], sharp=2)
    core.paint(img, edge, IRON[3])
    core.paint(img, edge & (xs < 16), IRON[5])
    core.outline(img, OUTLINE)
    return img


def rail():
    """A rail girder along the wall, one unit long, tiling horizontally."""
    img = core.canvas(T, T)
    top = core.rect(T, T, 0, 10, T - 1, 13)
    web = core.rect(T, T, 0, 14, T - 1, 19)
    bottom = core.rect(T, T, 0, 20, T - 1, 22)
    core.paint(img, top, IRON[4])
    core.paint(img, core.rect(T, T, 0, 10, T - 1, 10), IRON[6])
    core.paint(img, web, IRON[2])
    core.paint(img, bottom, IRON[3])
    core.paint(img, core.rect(T, T, 0, 22, T - 1, 22), IRON[1])
    # Cross braces in the web and a bolt at each end.
    core.paint(img, web & core.lines(T, T, [(1, 19), (15, 14), (30, 19)]), IRON[4])
    core.paint(img, core.pixels(T, T, [(4, 12), (20, 12), (4, 21), (20, 21)]), GOLD[3])
    core.outline(img, OUTLINE)
    return img


# ---------------------------------------------------------------- parallax


def _wrap_gear(img, cx, cy, r, teeth, ramp, rim, seed, spokes=6):
    """A big gear silhouette drawn so that it wraps at the layer's seam."""
    h, w = img.shape[:2]
    xs, ys = core.grid(w, h)
    for ox in (-w, 0, w):
        if cx + ox + r < 0 or cx + ox - r > w:
            continue
        m = gear_mask(xs, ys, cx + ox, cy, r, r - max(4, r * 0.09), teeth, seed * 0.13)
        d = np.hypot(xs - cx - ox, ys - cy)
        a = np.arctan2(ys - cy, xs - cx - ox) / (2 * math.pi) * spokes
        m &= ~((d > r * 0.3) & (d < r * 0.72) & (np.abs((a % 1.0) - 0.5) < 0.3))
        core.paint(img, m, ramp)
        core.paint(img, core.edge_of(m) & ((xs - cx - ox) + (ys - cy) < 0), rim)


def machine_far():
    """Far away: the dark hall of the machine, giant wheels and the glow of furnaces low down."""
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    haze = core.fbm(xs / W * 6, ys / H * 3, SEED + 20, 6, 64, octaves=4)
    core.paint_ramp(img, np.ones((H, W), bool), np.clip(ys / H + (haze - 0.5) * 0.2, 0, 1), NIGHT[0:4],
                    sharp=2.5)
    # Furnace glow along the bottom, wrapping.
    glow = np.clip(1 - (H - ys) / 110, 0, 1) * (0.5 + 0.5 * core.noise(xs / 80, np.zeros_like(xs), SEED + 21,
                                                                      8, 4))
    core.paint(img, glow > 0.55, (44, 18, 26))
    core.paint(img, glow > 0.75, (66, 24, 28))
    dim, rim = (17, 15, 28), (30, 27, 46)
    r = core.rng(SEED + 22)
    for i in range(5):
        cx = (i + r.uniform(0.2, 0.8)) * W / 5
        _wrap_gear(img, cx, r.uniform(90, 260), r.uniform(40, 90), int(r.integers(14, 24)), dim, rim, i)
    # The cave's ceiling of rock.
    ceiling = 18 + (core.noise(xs[0] / 40, np.zeros(W, np.float32), SEED + 23, 16, 4) - 0.5) * 24
    rock = ys < ceiling[None, :]
    core.paint(img, rock, NIGHT[0])
    core.paint(img, core.bottom_edge(rock, wrap=True), NIGHT[2])
    return img


def machine_mid():
    """Middle distance: trusses on posts, with chains hanging from them."""
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    col, dark, lit = (24, 21, 37), (17, 15, 27), (40, 35, 58)
    r = core.rng(SEED + 30)
    # Two truss beams across the whole layer, zig-zag braced.
    for top in (70, 150):
        beam = (ys >= top) & (ys < top + 14)
        core.paint(img, beam & ((ys < top + 3) | (ys >= top + 11)), col)
        for x0 in range(0, W, 28):
            core.paint(img, core.lines(W, H, [(x0, top + 11), (x0 + 14, top + 3), (x0 + 28, top + 11)]), col)
        core.paint(img, beam & (ys == top), lit)
    # Posts from the floor to the beams.
    for i in range(6):
        x = int((i + r.uniform(0.3, 0.7)) * W / 6)
        post = (np.abs(xs - x) < 6) & (ys > 70)
        core.paint(img, post, col)
        core.paint(img, post & (xs < x - 3), lit)
        core.paint(img, post & (xs > x + 3), dark)
    # Chains hanging from the lower beam, links every 6 pixels.
    for i in range(9):
        x = int(r.uniform(0, W))
        length = int(r.uniform(40, 150))
        for y in range(164, 164 + length, 6):
            core.paint(img, core.ring(xs, ys, x, y + 3, 2.6, 1.2), lit if (y // 6) % 2 else col)
        core.paint(img, core.ring(xs, ys, x, 164 + length + 4, 5, 3), col)  # a hook
    # The floor.
    ground = 300 + (core.noise(xs[0] / 50, np.zeros(W, np.float32), SEED + 31, 13, 4) - 0.5) * 20
    core.paint(img, ys >= ground[None, :], dark)
    return img


def machine_near():
    """Near: pipes along the floor and the teeth of wheels turning just out of sight."""
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    dark, edge, ember = (9, 8, 14), (24, 21, 34), FIRE[1]
    r = core.rng(SEED + 40)
    floor = 334 + (core.noise(xs[0] / 40, np.zeros(W, np.float32), SEED + 41, 16, 4) - 0.5) * 12
    m = ys >= floor[None, :]
    for i in range(4):
        cx = (i + r.uniform(0.2, 0.8)) * W / 4
        rr = r.uniform(38, 62)
        for ox in (-W, 0, W):
            m |= gear_mask(xs, ys, cx + ox, H - rr * 0.35, rr, rr - 7, int(r.integers(12, 18)), i * 0.3)
    # Two pipes running along, bent up at a few places.
    for y0 in (318, 326):
        m |= (ys >= y0) & (ys < y0 + 5)
    for i in range(5):
        x = int(r.uniform(0, W))
        m |= (np.abs(xs - x) < 3) & (ys > r.uniform(250, 300)) & (ys < 330)
    core.paint(img, m, dark)
    core.paint(img, core.top_edge(m, wrap=True), edge)
    # Ember light in a few valves.
    for i in range(6):
        x, y = int(r.uniform(0, W)), int(r.uniform(322, 340))
        core.paint(img, core.pixels(W, H, [(x, y), (x + 1, y)]), ember)
        core.paint(img, core.pixels(W, H, [(x, y - 1)]), FIRE[3])
    return img


# ---------------------------------------------------------------- output


def generate(out):
    images = {
        "Sprites/Items/gear": gear_item(),
        "Sprites/Level2/door": door(),
        "Tiles/iron_panel": iron_panel(),
        "Tiles/chain": chain(),
        "Tiles/rail": rail(),
        "Sprites/Background/machine_far": machine_far(),
        "Sprites/Background/machine_mid": machine_mid(),
        "Sprites/Background/machine_near": machine_near(),
    }
    for i in range(GEAR_FRAMES):
        phase = i / 4
        images[f"Sprites/Level2/gear_big_{i}"] = wall_gear(96, 12, 6, phase)
        # The small wheel meshes with a big one: the same speed at the teeth, the other way round.
        images[f"Sprites/Level2/gear_small_{i}"] = wall_gear(48, 8, 4, -phase, IRON[2:7])
    files = []
    for name, img in images.items():
        path = f"{out}/{name}.png"
        core.save(img, path)
        files.append(path)
    return files
