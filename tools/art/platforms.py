"""Thin wooden planks, the plank burning away, and the deadly ember spikes."""

import numpy as np

from . import core, fire
from .palette import ASH, FIRE, IRON, OUTLINE, WOOD

T = 32
SEED = 8400
PLANK = 12  # the plank fills rows 0..PLANK-1


def plank(piece):
    """piece 0 = left end, 1 = middle, 2 = right end."""
    img = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    row = ys.astype(int)
    body = row < PLANK
    if piece == 0:
        body &= ~core.pixels(T, T, [(0, 0), (0, PLANK - 1)])
    if piece == 2:
        body &= ~core.pixels(T, T, [(T - 1, 0), (T - 1, PLANK - 1)])
    # Long grain: noise stretched along the board, wrapping every tile.
    grain = core.fbm(xs / T * 2, ys / 2.5, SEED, 2, 64, octaves=3)
    core.paint_ramp(img, body, 0.5 + (grain - 0.5) * 1.0, WOOD[2:6], sharp=2.5)
    streak = core.noise(xs / T * 3, ys / 1.5, SEED + 1, 3, 64)
    core.paint(img, body & (row > 2) & (row < PLANK - 3) & (streak > 0.7),
               WOOD[2])
    # Outline rows, a lit top edge and a shaded underside.
    for r, col in ((0, OUTLINE), (1, WOOD[6]), (2, WOOD[5]),
                   (PLANK - 3, WOOD[1]), (PLANK - 2, WOOD[0]),
                   (PLANK - 1, OUTLINE)):
        core.paint(img, body & (row == r), col)
    # Boards meet where the tiles do.
    if piece != 0:
        core.paint(img, core.rect(T, T, 0, 1, 0, PLANK - 2), WOOD[0])
    for x in (3, 28):
        if (piece == 0 and x == 3) or (piece == 2 and x == 28):
            continue
        core.paint(img, core.pixels(T, T, [(x, 4), (x, 8)]), IRON[5])
        core.paint(img, core.pixels(T, T, [(x + 1, 4), (x + 1, 8)]), IRON[2])
    if piece in (0, 2):
        # An iron band near the end and end grain on the cut face.
        bx = 4 if piece == 0 else T - 7
        band = core.rect(T, T, bx, 1, bx + 2, PLANK - 2)
        core.paint(img, band, IRON[3])
        core.paint(img, core.rect(T, T, bx, 1, bx + 2, 1), IRON[6])
        core.paint(img, core.rect(T, T, bx + 2, 2, bx + 2, PLANK - 2), IRON[1])
        ex = 0 if piece == 0 else T - 1
        ex2 = 1 if piece == 0 else T - 2
        core.paint(img, core.rect(T, T, ex, 1, ex, PLANK - 2), OUTLINE)
        core.paint(img, core.rect(T, T, ex2, 2, ex2, PLANK - 3), WOOD[4])
        core.paint(img, core.pixels(T, T, [(ex2, 5), (ex2, 6)]), WOOD[2])
    return img


# ---------------------------------------------------------------- burning

# For each frame: char amount, flame tongues (count, size) and how far the
# plank has broken apart.
BURN = [
    (0.18, 1, 0.75, 0.0), (0.35, 2, 0.85, 0.0), (0.55, 4, 1.0, 0.0),
    (0.75, 4, 1.05, 0.1), (0.90, 3, 0.85, 0.4), (1.00, 2, 0.6, 0.7),
    (1.00, 0, 0.0, 0.9), (1.00, 0, 0.0, 1.0),
]
TONGUES = [(9, 1.0), (21, 0.9), (3, 0.8), (27, 0.85)]


def burning(frame):
    char, count, size, broken = BURN[frame]
    img = plank(1)
    xs, ys = core.grid(T, T)
    body = core.alpha_mask(img)
    burn_noise = core.tile_noise(T, T, 4, SEED + 50, octaves=3)
    # Char spreads out from where the flames sit.
    near = np.zeros((T, T), np.float32)
    for i, (tx, s) in enumerate(TONGUES[:max(count, 2)]):
        dx = np.minimum(np.abs(xs - tx), T - np.abs(xs - tx))
        near = np.maximum(near, 1 - dx / 16)
    charness = burn_noise * 0.6 + (1 - near) * 0.4
    charred = body & (charness < char * 1.1)
    core.paint_ramp(img, charred, burn_noise * 0.9, [WOOD[0], ASH[1], ASH[2]],
                    sharp=2)
    glow_edge = body & ~charred & core.dilate(charred, wrap=True)
    core.paint(img, glow_edge, FIRE[2])
    if char > 0.4:
        cracks = charred & (np.abs(burn_noise - 0.45) < char * 0.018)
        core.paint(img, cracks, FIRE[3] if char < 0.95 else FIRE[2])
    r = core.rng(SEED + 60 + frame)
    if broken > 0:
        _break_apart(img, burn_noise, broken)
    if 0 < broken < 1:
        _falling_debris(img, r, broken)
    if broken >= 0.9:
        _ash(img, r, frame)
    for i in range(count):
        tx, s = TONGUES[i]
        rad = 3.2 * s * size
        inten = fire.flame_field(T, T, (tx, PLANK - 3 - rad * 0.3),
                                 9 * s * size, rad, phase=frame / 8 + i * 0.3,
                                 seed=SEED + 70 + i, wobble=0.4, tongues=0.5)
        fire.paint_flame(img, inten)
    # Embers rising off the fire.
    for i in range(count * 2):
        x = int(r.integers(0, T))
        y = int(r.integers(0, 4))
        fire.spark_at(img, x, y, FIRE[int(r.integers(4, 7))])
    return img


def _break_apart(img, burn_noise, broken):
    """Chunks drop out of the plank and what is left sags and thins."""
    xs, ys = core.grid(T, T)
    gone = burn_noise > 1 - broken * 0.75
    # The top rows burn away first.
    gone |= ys < broken * 7
    gone |= (ys > PLANK - 1 - broken * 4)
    img[gone] = 0


def strip_flame(w, h, base_y, height, phase, seed, coverage=1.0):
    """Flames along a horizontal strip, wrapping every w pixels."""
    xs, ys = core.grid(w, h)
    cells = 4
    up = base_y - ys
    per = 4
    t = phase * per
    n1 = core.noise(xs / w * cells, ys / 8 + t, seed, cells, per)
    n2 = core.noise(xs / w * cells * 2, ys / 5 + t * 2, seed + 1, cells * 2,
                    per * 2)
    local = height * (0.25 + 0.95 * n1 * (0.5 + 0.5 * coverage))
    inten = (1 - up / np.maximum(local, 1)) * np.clip(up / 3 + 0.4, 0, 1)
    inten = inten - (n2 - 0.5) * 0.45
    inten[up < -2] = 0
    return np.clip(inten, 0, 1)


def _falling_debris(img, r, broken):
    """Charred chunks dropping below the plank, lower as it breaks up."""
    for i in range(5):
        x = int(r.integers(1, T - 4))
        y = int(PLANK + 1 + broken * 12 + r.integers(0, 6))
        size = int(r.integers(1, 4))
        m = core.rect(T, T, x, y, x + size, y + max(size - 1, 0))
        core.paint(img, m, ASH[1])
        core.paint(img, core.pixels(T, T, [(x, y)]),
                   FIRE[2] if r.random() < 0.6 else ASH[3])


def _ash(img, r, frame):
    """What is left: a crumbling line of ash, then a few drifting flakes."""
    keep = 0.65 if frame == 6 else 0.22
    for x in range(T):
        for y in (5, 6, 7):
            if r.random() < keep * (1.0 if y == 6 else 0.6):
                col = ASH[3 + int(r.integers(0, 3))] if y < 7 else ASH[2]
                core.paint(img, core.pixels(T, T, [(x, y)]), col)
    if frame == 6:
        for _ in range(4):
            x = int(r.integers(0, T))
            core.paint(img, core.pixels(T, T, [(x, 6)]), FIRE[2])
    for _ in range(6 if frame == 6 else 8):
        x, y = int(r.integers(0, T)), int(r.integers(PLANK, T))
        core.paint(img, core.pixels(T, T, [(x, y)]), ASH[3])
    fire.smoke(img, 16, 6, 6, frame / 8, SEED + 90 + frame,
               density=0.5 if frame == 6 else 0.3, height=10)


# ---------------------------------------------------------------- hazard


def paddle(piece):
    """A bed of coals studded with red-hot iron spikes."""
    spikes = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    x0 = 3 if piece == 0 else 0
    x1 = T - 4 if piece == 2 else T - 1
    # Spikes: four per tile, heated from below.
    for i in range(4):
        cx = i * 8 + 4
        if cx - 3 < x0 or cx + 3 > x1 + 1:
            continue
        tip = 10 + (i * 5 + piece) % 3
        spike = core.polygon(T, T, [(cx - 4, 24), (cx - 1, tip),
                                    (cx - 1, tip), (cx + 3, 24)])
        heat = np.clip((ys - tip) / (24 - tip), 0, 1)
        v = 0.25 + 0.55 * (xs < cx) * (1 - heat) + 0.1 * heat
        core.paint_ramp(spikes, spike, v, IRON[2:7], sharp=2)
        lit = spike & ~core.shift(spike, 1, 0) & (heat < 0.6)
        core.paint(spikes, lit, IRON[6])
        hot = spike & (heat > 0.6)
        core.paint_ramp(spikes, hot, (heat - 0.6) / 0.4, FIRE[1:5], sharp=2)
        core.paint(spikes, core.pixels(T, T, [(cx - 1, tip)]), FIRE[6])
        core.paint(spikes, core.pixels(T, T, [(cx - 1, tip + 1)]), FIRE[4])
    core.outline(spikes, OUTLINE)
    # Small flames lick up between and behind the spikes.
    img = core.canvas(T, T)
    inten = strip_flame(T, T, 25, 5, 0.3 + piece * 0.2, SEED + 101, 0.5)
    inten[:, :x0] = 0
    inten[:, x1 + 1:] = 0
    fire.paint_flame(img, inten)
    core.over(img, spikes)
    # The trough of coals.
    tray = core.rect(T, T, x0, 24, x1, T - 1)
    coal = core.tile_noise(T, T, 8, SEED + 100, octaves=3)
    hot = np.clip((coal - 0.35) * 1.6, 0, 1) ** 1.5
    core.paint_ramp(img, tray & (ys < 29), hot, [IRON[1], IRON[2], FIRE[0],
                                                 FIRE[1], FIRE[2], FIRE[3],
                                                 FIRE[5]], sharp=2.5)
    core.paint(img, tray & (ys < 25), FIRE[1])
    core.paint(img, tray & (ys > 29), IRON[2])
    core.paint(img, tray & (ys > 29) & (ys < 30), IRON[4])
    core.paint(img, tray & (ys > T - 1), IRON[0])
    if piece == 0:
        _end_cap(img, x0, flip=False)
    if piece == 2:
        _end_cap(img, x1, flip=True)
    return img


def _end_cap(img, x, flip):
    """Iron bracket closing the trough."""
    xa, xb = (x - 3, x) if not flip else (x, x + 3)
    cap = core.rect(T, T, xa, 21, xb, T - 1)
    core.paint(img, cap, IRON[3])
    core.paint(img, core.rect(T, T, xa, 21, xb, 21), IRON[6])
    core.paint(img, core.rect(T, T, xa if not flip else xb, 22,
                              xa if not flip else xb, T - 1), IRON[1])
    core.paint(img, core.pixels(T, T, [((xa + xb) // 2, 24),
                                       ((xa + xb) // 2, 29)]), IRON[6])


def generate(out):
    files = []
    items = {f"wood_plateform_{i}": plank(i) for i in range(3)}
    items.update({f"paddle_{i}": paddle(i) for i in range(3)})
    items.update({f"woodplatformonfire_{i}": burning(i) for i in range(8)})
    for name, img in items.items():
        path = f"{out}/Tiles/{name}.png"
        core.save(img, path)
        files.append(path)
    return files
