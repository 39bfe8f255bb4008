"""The level mechanisms: pressure button, updraft, blinking block, swinging, sliding, lockable and
turning platforms, the hanging block and its dust, the spring pad and the pulley's platform, rope and
wheel. 32 pixels are one world unit; every sprite is drawn at the size its template gives it."""

import numpy as np

from . import core, fire
from .palette import ASH, FIRE, GOLD, IRON, OUTLINE, STONE, WOOD

SEED = 9100
T = 32
BEAM_W, BEAM_H = 96, 16  # the moving platforms: 3 x 0.5 units


# ---------------------------------------------------------------- shared parts


def _planks(img, mask, seed):
    """Wooden boards along x with grain, a lit top and a shaded underside."""
    h, w = mask.shape
    xs, ys = core.grid(w, h)
    grain = core.fbm(xs / w * 3, ys / 2.5, seed, 3, 64, octaves=3)
    core.paint_ramp(img, mask, 0.5 + (grain - 0.5) * 1.0, WOOD[2:6], sharp=2.5)
    core.paint(img, core.top_edge(mask), WOOD[6])
    core.paint(img, core.bottom_edge(mask), WOOD[0])
    # Board joints every 24 pixels.
    for x in range(24, w - 8, 24):
        core.paint(img, mask & core.rect(w, h, x, 0, x, h), WOOD[1])


def _iron_cap(img, x0, x1, h):
    """An iron band wrapped round the beam's end, with two rivets."""
    w = img.shape[1]
    cap = core.rect(w, h, x0, 1, x1, h - 2)
    core.paint(img, cap, IRON[3])
    core.paint(img, core.rect(w, h, x0, 1, x1, 1), IRON[6])
    core.paint(img, core.rect(w, h, x0, h - 2, x1, h - 2), IRON[1])
    cx = (x0 + x1) // 2
    core.paint(img, core.pixels(w, h, [(cx, 4), (cx, h - 5)]), IRON[6])


def _plate(img, cx, cy, rx, ry, lit):
    """A small iron plate set into the beam, glowing with ember light when `lit`."""
    h, w = img.shape[:2]
    xs, ys = core.grid(w, h)
    m = core.rect(w, h, cx - rx, cy - ry, cx + rx, cy + ry)
    core.paint(img, m, IRON[2])
    core.paint(img, core.top_edge(m), IRON[5])
    core.paint(img, core.bottom_edge(m), IRON[0])
    if lit:
        core.paint(img, core.rect(w, h, cx - rx + 1, cy - ry + 1, cx + rx - 1, cy + ry - 1), FIRE[1])
    return m


def beam(mark=None, seed=SEED):
    """A 3-unit platform: boards between iron caps, with a mark engraved in its middle."""
    img = core.canvas(BEAM_W, BEAM_H)
    body = core.rect(BEAM_W, BEAM_H, 1, 1, BEAM_W - 2, BEAM_H - 2)
    _planks(img, body, seed)
    _iron_cap(img, 2, 6, BEAM_H)
    _iron_cap(img, BEAM_W - 7, BEAM_W - 3, BEAM_H)
    cx, cy = BEAM_W // 2, BEAM_H // 2
    if mark == "leftright":
        _plate(img, cx, cy, 9, 3, True)
        for d in (-1, 1):
            tip = cx + d * 8
            core.paint(img, core.polygon(BEAM_W, BEAM_H, [(tip + d, cy), (tip - 3 * d, cy - 3.5),
                                                          (tip - 3 * d, cy + 3.5)]), FIRE[4])
    elif mark == "updown":
        _plate(img, cx, cy, 5, 5, True)
        core.paint(img, core.polygon(BEAM_W, BEAM_H, [(cx - 3.5, cy - 1), (cx + 3.5, cy - 1), (cx, cy - 5)]),
                   FIRE[4])
        core.paint(img, core.polygon(BEAM_W, BEAM_H, [(cx - 3.5, cy + 2), (cx + 3.5, cy + 2), (cx, cy + 6)]),
                   FIRE[4])
    elif mark == "lock":
        _plate(img, cx, cy, 6, 5, False)
        core.paint(img, core.rect(BEAM_W, BEAM_H, cx - 1, cy - 2, cx, cy), GOLD[5])
        core.paint(img, core.rect(BEAM_W, BEAM_H, cx - 1, cy + 1, cx, cy + 3), GOLD[3])
    elif mark == "turn":
        xs, ys = core.grid(BEAM_W, BEAM_H)
        disc = core.ellipse(xs, ys, cx, cy, 6.5, 6.5)
        core.paint(img, disc, IRON[2])
        core.paint(img, core.edge_of(disc), IRON[5])
    elif mark == "pulley":
        # The ring the rope is tied to.
        xs, ys = core.grid(BEAM_W, BEAM_H)
        core.paint(img, core.ring(xs, ys, cx, 3, 3, 1.5), IRON[5])
        _plate(img, cx, cy + 2, 4, 2, False)
    core.outline(img, OUTLINE)
    return img


def stone_block(w, h, seed, ember=True):
    """Cut stone with chamfered corners and, when `ember`, a glowing rune."""
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    body = core.rect(w, h, 1, 1, w - 2, h - 2)
    body &= ~core.pixels(w, h, [(1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)])
    n = core.tile_noise(w, h, 4, seed, octaves=3)
    core.paint_ramp(img, body, 0.35 + n * 0.5 - ys / h * 0.2, STONE[2:6], sharp=2)
    core.paint(img, core.top_edge(body), STONE[6])
    core.paint(img, core.left_edge(body), STONE[5])
    core.paint(img, core.bottom_edge(body) | core.right_edge(body), STONE[1])
    if ember:
        cx, cy = w / 2, h / 2
        rune = core.lines(w, h, [(cx, cy - 6), (cx + 4, cy), (cx, cy + 6), (cx - 4, cy), (cx, cy - 6)])
        core.paint(img, rune, FIRE[3])
        core.paint(img, core.pixels(w, h, [(int(cx), int(cy))]), FIRE[6])
    core.outline(img, OUTLINE)
    return img


def faint_outline(img, alpha=110):
    """Only the silhouette's rim, faint: where a hidden block will come back."""
    shape = core.alpha_mask(img, 8)
    out = core.canvas(img.shape[1], img.shape[0])
    # The image's own border counts as outside.
    inner = shape.copy()
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        inner &= core.shift(shape, dx, dy)
    rim = shape & ~inner
    h, w = shape.shape
    # Dashed, so that it reads as a ghost rather than as a solid edge.
    xs, ys = core.grid(w, h)
    dashes = ((xs.astype(int) + ys.astype(int)) // 4) % 3 != 2
    out[rim & dashes] = core.rgba(FIRE[5], alpha)
    return out


# ---------------------------------------------------------------- the sprites


def button():
    """A pressure plate on a stone sill, 1 x 0.375 units: the hot plate shows where to step."""
    w, h = T, 12
    img = core.canvas(w, h)
    sill = core.rect(w, h, 0, 6, w - 1, h - 1)
    core.paint(img, sill, STONE[3])
    core.paint(img, core.top_edge(sill), STONE[5])
    core.paint(img, core.bottom_edge(sill), STONE[1])
    plate = core.rect(w, h, 4, 2, w - 5, 6)
    core.paint(img, plate, IRON[3])
    core.paint(img, core.rect(w, h, 5, 3, w - 6, 5), FIRE[2])
    core.paint(img, core.rect(w, h, 7, 3, w - 8, 3), FIRE[5])
    core.paint(img, core.top_edge(plate), IRON[6])
    core.outline(img, OUTLINE)
    return img


def updraft(frame, frames=4):
    """A column of rising warm air, 1.5 x 3 units: wavering streaks and embers drifting up."""
    w, h = 48, 96
    img = core.canvas(w, h)
    phase = frame / frames
    r = core.rng(SEED + 10)
    for k in range(6):
        x0 = 9 + k * 6 + float(r.random()) * 2
        sway = 1.5 + float(r.random()) * 1.5
        offset = float(r.random())
        for y in range(4, h - 4):
            # Dashes that climb one dash period per loop, so the loop wraps without a jump.
            t = (y / 24 + phase + offset) % 1
            if t > 0.55:
                continue
            x = x0 + sway * np.sin(2 * np.pi * (y / h * 1.5 + offset))
            fade = min(1.0, (h - y) / 30) * min(1.0, y / 12)
            alpha = int((40 + 70 * (1 - abs(t - 0.27) / 0.27)) * fade)
            if alpha > 8:
                img[y, int(x)] = core.rgba(FIRE[5] if t < 0.2 else FIRE[4], alpha)
    # Embers rising along the column, the same set each loop, moved up by the frame.
    for _ in range(9):
        x = int(r.integers(8, w - 8))
        y = int((int(r.integers(0, h)) - phase * h) % h)
        fire.spark_at(img, x, y, FIRE[int(r.integers(4, 7))])
    # The vent it rises from.
    vent = core.rect(w, h, 6, h - 4, w - 7, h - 1)
    core.paint(img, vent, IRON[2])
    core.paint(img, core.rect(w, h, 9, h - 3, w - 10, h - 2), FIRE[2])
    core.paint(img, core.top_edge(vent), IRON[5])
    return img


def slide_block():
    """The sliding block (a door that moves aside), 1 x 2 units, banded with iron."""
    img = stone_block(T, 2 * T, SEED + 20, ember=False)
    for y in (10, 2 * T - 12):
        band = core.rect(T, 2 * T, 1, y, T - 2, y + 2)
        core.paint(img, band, IRON[3])
        core.paint(img, core.rect(T, 2 * T, 1, y, T - 2, y), IRON[6])
        core.paint(img, core.pixels(T, 2 * T, [(4, y + 1), (T - 5, y + 1)]), IRON[6])
    return img


def lock_mark():
    """A padlock shown on a locked platform, 0.5 x 0.5 units."""
    w = h = 16
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    core.paint(img, core.ring(xs, ys, 8, 6, 4.5, 2.5) & (ys < 7), IRON[5])
    body = core.rect(w, h, 3, 7, 12, 14)
    core.paint(img, body, GOLD[4])
    core.paint(img, core.top_edge(body), GOLD[6])
    core.paint(img, core.bottom_edge(body), GOLD[2])
    core.paint(img, core.rect(w, h, 7, 9, 8, 12), OUTLINE)
    core.outline(img, OUTLINE)
    return img


def arrow():
    """The turning platform's arrow, pointing right, 0.5 x 0.5 units."""
    w = h = 16
    img = core.canvas(w, h)
    shaft = core.rect(w, h, 2, 6, 8, 9)
    head = core.polygon(w, h, [(8, 2), (14.5, 8), (8, 14)])
    core.paint(img, shaft | head, FIRE[4])
    core.paint(img, core.top_edge(shaft | head), FIRE[6])
    core.paint(img, core.bottom_edge(shaft | head), FIRE[2])
    core.outline(img, OUTLINE)
    return img


def hanging_block():
    """A loose boulder wedged in the ceiling, 1 x 1 unit, cracked, with grit on its top."""
    img = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    n = core.tile_noise(T, T, 4, SEED + 30, octaves=3)
    rock = core.ellipse(xs, ys, 16, 16.5, 15 + (n - 0.5) * 2, 14.5 + (n - 0.5) * 2)
    core.paint_ramp(img, rock, np.clip(0.75 - ys / T * 0.6 - xs / T * 0.15 + (n - 0.5) * 0.4, 0, 1),
                    STONE[1:6], sharp=2.5)
    cracks = core.lines(T, T, [(9, 6), (13, 13), (11, 20), (15, 26)]) | core.lines(T, T, [(13, 13), (22, 15)])
    core.paint(img, cracks & rock, STONE[0])
    core.paint(img, core.shift(cracks, 1, 0) & rock & ~cracks, STONE[5])
    core.outline(img, OUTLINE)
    return img


def dust(frame, frames=3):
    """Grit trickling down from the hanging block, 1 x 1 unit below it."""
    img = core.canvas(T, T)
    r = core.rng(SEED + 31)
    for _ in range(10):
        x = int(r.integers(7, T - 7))
        y0 = int(r.integers(0, T))
        speed = 1 + int(r.integers(0, 2))
        y = int((y0 + frame * speed * T / frames) % T)
        fade = int(200 * (1 - y / T)) + 30
        img[y, x] = core.rgba(ASH[5], fade)
    return img


def spring_pad():
    """An iron spring under a plate, 1 x 0.5 units."""
    w, h = T, 16
    img = core.canvas(w, h)
    base = core.rect(w, h, 1, h - 4, w - 2, h - 1)
    core.paint(img, base, IRON[2])
    core.paint(img, core.top_edge(base), IRON[4])
    coil = core.lines(w, h, [(8, 12), (24, 10), (8, 8), (24, 6)], width=2)
    core.paint(img, coil, IRON[5])
    core.paint(img, core.shift(coil, 0, 1) & ~coil, IRON[1])
    plate = core.rect(w, h, 2, 2, w - 3, 4)
    core.paint(img, plate, WOOD[4])
    core.paint(img, core.rect(w, h, 4, 2, w - 5, 2), FIRE[4])
    core.paint(img, core.bottom_edge(plate), WOOD[1])
    core.outline(img, OUTLINE)
    return img


def rope():
    """One unit of rope, 4 pixels wide, twisted; stretched to the length it hangs."""
    w, h = 4, T
    img = core.canvas(w, h)
    for y in range(h):
        twist = (y // 2) % 2
        core.paint(img, core.rect(w, h, 1, y, 2, y), WOOD[4] if twist else WOOD[3])
        core.paint(img, core.pixels(w, h, [(1 + twist, y)]), WOOD[5])
        core.paint(img, core.pixels(w, h, [(0, y), (3, y)]), WOOD[1])
    return img


def wheel():
    """The pulley's wheel with its bracket, 1 x 1 unit; the rope leaves it at its centre line."""
    img = core.canvas(T, T)
    xs, ys = core.grid(T, T)
    bracket = core.rect(T, T, 14, 0, 17, 14)
    core.paint(img, bracket, IRON[3])
    core.paint(img, core.left_edge(bracket), IRON[5])
    rim = core.ring(xs, ys, 16, 16, 11, 8)
    core.paint(img, rim, IRON[4])
    core.paint(img, rim & (ys < 13), IRON[6])
    for angle in range(0, 180, 45):
        a = np.radians(angle)
        dx, dy = np.cos(a) * 8, np.sin(a) * 8
        core.paint(img, core.lines(T, T, [(16 - dx, 16 - dy), (16 + dx, 16 + dy)]), IRON[2])
    hub = core.ellipse(xs, ys, 16, 16, 2.5)
    core.paint(img, hub, GOLD[4])
    core.outline(img, OUTLINE)
    return img


def generate(out):
    sprites = {
        "button": button(),
        "blink_block": stone_block(T, T, SEED + 1),
        "swing_leftright": beam("leftright", SEED + 2),
        "swing_updown": beam("updown", SEED + 3),
        "slide_block": slide_block(),
        "lock_platform": beam("lock", SEED + 4),
        "lock_mark": lock_mark(),
        "turn_platform": beam("turn", SEED + 5),
        "arrow": arrow(),
        "hanging_block": hanging_block(),
        "spring_pad": spring_pad(),
        "pulley_platform": beam("pulley", SEED + 6),
        "rope": rope(),
        "wheel": wheel(),
    }
    sprites["blink_outline"] = faint_outline(sprites["blink_block"])
    for i in range(4):
        sprites[f"updraft_{i}"] = updraft(i)
    for i in range(3):
        sprites[f"dust_{i}"] = dust(i)
    files = []
    for name, img in sprites.items():
        path = f"{out}/Sprites/Mechanics/{name}.png"
        core.save(img, path)
        files.append(path)
    return files
