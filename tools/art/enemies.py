"""Shadow creatures (32x32, facing right) and their violet bolt (16x16)."""

import math

import numpy as np

from . import core, fire
from .palette import INK, IRON, OUTLINE, STONE, VIOLET, WHITE

S = 32
SEED = 3300

GLOW = (200, 120, 255)


def halo(img):
    """A faint violet rim outside the ink line, so shadow reads on shadow."""
    m = core.alpha_mask(img)
    core.paint(img, core.dilate(m) & ~m, VIOLET[4], alpha=70)
    return img


def bullet():
    w = h = 16
    img = core.canvas(w, h)
    # A violet flame lying on its side: head at the right, tail to the left.
    inten = fire.flame_field(w, h, (10.5, 8), 11, 4.0, direction=(-1, 0),
                             phase=0.25, seed=SEED + 1, wobble=0.2,
                             tongues=0.3, fade=0.45)
    fire.paint_flame(img, inten, ramp=VIOLET[1:])
    xs, ys = core.grid(w, h)
    core.paint(img, core.ellipse(xs, ys, 11, 8, 1.5), WHITE)
    core.outline(img, VIOLET[0])
    for x, y in ((2, 5), (1, 10), (4, 12)):
        core.paint(img, core.pixels(w, h, [(x, y)]), VIOLET[5])
    return img


# ---------------------------------------------------------------- shooter


def shooter(frame):
    """A squat turret of shadow on a stone stump; frame 1 is about to fire."""
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    squash = 1 if frame else 0
    # Stone stump it grows from.
    stump = core.polygon(S, S, [(6, 31), (8, 25), (24, 25), (26, 31)])
    core.paint_ramp(img, stump, 0.6 - (ys - 25) / 10, STONE[1:5], sharp=2)
    core.paint(img, core.top_edge(stump), STONE[5])
    # Dome body with ridged spines on its back.
    body = core.ellipse(xs, ys, 14, 19 + squash, 10 + squash, 8 - squash)
    body &= ys < 26
    for i, (sx, sy) in enumerate(((6, 11), (9, 8), (13, 7))):
        body |= core.polygon(S, S, [(sx - 2, sy + 5 + squash),
                                    (sx, sy + squash),
                                    (sx + 2, sy + 5 + squash)])
    v = 0.55 - np.hypot(xs - 11, ys - 13) / 16
    core.paint_ramp(img, body, v, VIOLET[0:4], sharp=2)
    # The barrel mouth pointing right.
    barrel = core.rect(S, S, 20, 16 + squash, 28, 21 + squash)
    core.paint(img, barrel, IRON[2])
    core.paint(img, core.rect(S, S, 20, 16 + squash, 28, 16 + squash), IRON[4])
    core.paint(img, core.rect(S, S, 20, 21 + squash, 28, 21 + squash), IRON[1])
    core.paint(img, core.rect(S, S, 26, 15 + squash, 29, 22 + squash), IRON[3])
    core.paint(img, core.rect(S, S, 26, 15 + squash, 29, 15 + squash), IRON[5])
    core.paint(img, core.rect(S, S, 29, 17 + squash, 29, 20 + squash),
               VIOLET[5] if frame else VIOLET[2])
    core.paint(img, core.top_edge(body) & (xs < 18), VIOLET[4])
    # One watchful eye, narrowed while it takes aim.
    ey = 15.5 + squash
    eye = core.ellipse(xs, ys, 14, ey, 3.5, 2.6 - squash * 0.8)
    core.paint(img, eye, VIOLET[6])
    core.paint(img, eye & (ys > ey + 0.5), VIOLET[5])
    core.paint(img, eye & (np.abs(xs - 15.5) < 1), INK)
    core.paint(img, core.pixels(S, S, [(13, int(ey) - 1)]) & eye, WHITE)
    core.outline(img, OUTLINE)
    halo(img)
    if frame:
        # Charging: a bolt swells in the mouth.
        fire.glow(img, 29, 18.5 + squash, 5, GLOW, strength=0.8, levels=3)
        core.paint(img, core.ellipse(xs, ys, 29.5, 18.5 + squash, 2.2),
                   VIOLET[6])
        core.paint(img, core.ellipse(xs, ys, 29.5, 18.5 + squash, 1.1), WHITE)
    return img


# ---------------------------------------------------------------- walker


def walker(frame):
    """Shadow fire on spindly legs: the spirit's dark mirror image."""
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    t = frame / 4
    bob = [0, -1, 0, -1][frame]
    # Legs: two pairs swinging in opposite phase, the far pair darker.
    for i, (hip, ph) in enumerate(((11, 0.5), (19, 0.0), (9, 0.0),
                                   (17, 0.5))):
        a = math.sin((t + ph) * 2 * math.pi)
        lift = max(0.0, math.cos((t + ph) * 2 * math.pi)) * 2
        knee = (hip + 1 + a * 2, 25 + bob - lift * 0.5)
        foot = (hip + a * 3.5, 30.5 - lift)
        far = i < 2
        leg = core.lines(S, S, [(hip, 21 + bob), knee, foot], 1 if far else 2)
        core.paint(img, leg, VIOLET[1] if far else VIOLET[2])
    # Body: a dark flame leaning back as it hurries forward.
    inten = fire.flame_field(S, S, (15, 19 + bob), 18, 8.5, phase=t,
                             seed=SEED + 10, wobble=0.45, tongues=0.55,
                             lean=-0.25)
    body = fire.paint_flame(img, inten, ramp=VIOLET[0:5], sharp=3)
    core.paint(img, core.top_edge(body) & (xs < 20), VIOLET[4])
    # Two eyes and a jagged mouth on the front.
    for ex in (17, 21):
        core.paint(img, core.rect(S, S, ex, 15 + bob, ex + 1, 17 + bob),
                   VIOLET[7])
        core.paint(img, core.pixels(S, S, [(ex + 1, 17 + bob)]), GLOW)
    mouth = core.pixels(S, S, [(17, 21 + bob), (18, 22 + bob), (19, 21 + bob),
                               (20, 22 + bob), (21, 21 + bob)])
    core.paint(img, mouth, VIOLET[5])
    core.outline(img, OUTLINE)
    halo(img)
    # Motes of shadow peel off the top.
    for k in range(2):
        mx = 8 + ((frame + k * 2) % 4) * 3
        my = 4 - ((frame + k) % 3) + bob
        core.paint(img, core.pixels(S, S, [(mx, my)]), VIOLET[3])
    return img


def generate(out):
    files = []
    sprites = {"bullet": bullet()}
    sprites.update({f"enemy_shooter_{i}": shooter(i) for i in range(2)})
    sprites.update({f"enemy_walker_{i}": walker(i) for i in range(4)})
    for name, img in sprites.items():
        path = f"{out}/Sprites/Items/{name}.png"
        core.save(img, path)
        files.append(path)
    return files
