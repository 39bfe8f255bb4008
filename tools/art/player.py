"""The fire spirit: 32x48 frames, facing right, feet at the bottom centre."""

import math
from dataclasses import dataclass, field

import numpy as np

from . import core, fire
from .palette import ASH, FIRE, IRON

W, H = 32, 48
SEED = 4100

EYE = (34, 8, 14)
EYE_SHINE = (255, 244, 214)


@dataclass
class Pose:
    cx: float = 16.0          # centre of the round body
    cy: float = 37.0
    radius: float = 8.5
    height: float = 30.0      # from body centre to the flame tip
    direction: tuple = (0.0, -1.0)
    lean: float = 0.0
    phase: float = 0.0
    wobble: float = 0.35
    tongues: float = 0.45
    feet: list = field(default_factory=lambda: [(12, 46), (19, 46)])
    eyes: str = "open"        # open, blink, squint, closed, none
    eye_dx: float = 0.0
    eye_dy: float = 0.0
    levels: int = 8           # how much of the fire ramp is reachable
    trail: tuple = None       # (dx, dy) for dash streaks
    sparks: int = 2


def draw_feet(img, feet, lit=True):
    """Two little coal feet: charcoal with a glowing top."""
    for fx, fy in feet:
        fx, fy = int(fx), int(fy)
        body = core.rect(W, H, fx, fy, fx + 2, fy + 1)
        core.paint(img, body, FIRE[0] if lit else IRON[2])
        core.paint(img, core.rect(W, H, fx, fy, fx + 2, fy), FIRE[2] if lit
                   else ASH[2])
        core.paint(img, core.pixels(W, H, [(fx + 1, fy)]), FIRE[4] if lit
                   else ASH[3])


def draw_eyes(img, p):
    """Eyes sit right of centre, since the spirit faces right."""
    d = np.array(p.direction, float)
    d /= np.linalg.norm(d)
    ex = p.cx - 0.5 + p.eye_dx
    ey = p.cy - 3 + p.eye_dy
    # When the body is laid along a dash the face rides near the front.
    if abs(d[1]) < 0.9:
        ex -= d[0] * 2
        ey -= d[1] * 2
    pts = [(int(round(ex)), int(round(ey))),
           (int(round(ex)) + 4, int(round(ey)))]
    for x, y in pts:
        if p.eyes == "open":
            core.paint(img, core.rect(W, H, x, y, x + 1, y + 2), EYE)
            core.paint(img, core.pixels(W, H, [(x + 1, y)]), EYE_SHINE)
        elif p.eyes == "blink":
            core.paint(img, core.rect(W, H, x, y + 2, x + 1, y + 2), EYE)
        elif p.eyes == "squint":
            core.paint(img, core.rect(W, H, x, y + 1, x + 1, y + 2), EYE)
        elif p.eyes == "closed":
            # Drooping lids: the spirit is going out.
            core.paint(img, core.pixels(W, H, [(x, y + 1), (x + 1, y + 2)]),
                       EYE)
    # A small mouth under the eyes keeps the face friendly.
    if p.eyes in ("open", "blink"):
        mx, my = pts[0][0] + 2, pts[0][1] + 4
        core.paint(img, core.pixels(W, H, [(mx, my), (mx + 1, my)]), FIRE[2])


def draw_trail(img, p, r):
    """Streaks of fire behind a dash, hot near the body and dim far away."""
    tx, ty = p.trail
    n = math.hypot(tx, ty)
    tx, ty = tx / n, ty / n
    for i in range(7):
        off = (i - 3) * 2.2 + (r.random() - 0.5) * 1.5
        start = p.radius * (0.3 + 0.5 * abs(i - 3) / 3) + r.random() * 3
        length = 9 + r.random() * 10 - abs(i - 3) * 2
        steps = int(length)
        for s in range(steps):
            t = s / max(steps - 1, 1)
            d = start + s
            x = p.cx + tx * d - ty * off
            y = p.cy + ty * d + tx * off
            if t > 0.6 and (s + i) % 2:
                continue  # the far end breaks up into embers
            col = FIRE[max(1, 5 - int(t * 5))]
            core.paint(img, core.pixels(W, H, [(x, y)]), col)
    for _ in range(6):
        d = 14 + r.random() * 12
        off = (r.random() - 0.5) * 14
        fire.spark_at(img, p.cx + tx * d - ty * off, p.cy + ty * d + tx * off,
                      FIRE[int(r.integers(3, 7))])


def render(p, seed=SEED):
    img = core.canvas(W, H)
    r = core.rng(seed)
    if p.trail is not None:
        draw_trail(img, p, r)
    inten = fire.flame_field(W, H, (p.cx, p.cy), p.height, p.radius,
                             direction=p.direction, phase=p.phase, seed=seed,
                             wobble=p.wobble, tongues=p.tongues, lean=p.lean)
    fire.paint_flame(img, inten, levels=p.levels)
    if p.feet:
        draw_feet(img, p.feet)
    if p.eyes != "none":
        draw_eyes(img, p)
    # Embers drift off the tip.
    d = np.array(p.direction, float)
    d /= np.linalg.norm(d)
    for i in range(p.sparks):
        t = p.height * (0.9 + 0.25 * ((p.phase * 3 + i * 0.37) % 1.0))
        side = math.sin((p.phase + i * 0.5) * 2 * math.pi) * 4
        x = p.cx + d[0] * t - d[1] * side
        y = p.cy + d[1] * t + d[0] * side
        fire.spark_at(img, x, y, FIRE[min(5, p.levels - 1)])
    return img


def idle():
    frames = []
    for i in range(4):
        bob = [0, -1, -1, 0][i]
        p = Pose(cy=37 + bob, phase=i / 4, height=30 + [0, 1, 2, 1][i],
                 radius=8.5 + [0.3, 0, -0.2, 0][i],
                 eyes="blink" if i == 2 else "open")
        frames.append(render(p))
    return frames


def walk():
    frames = []
    steps = [[(10, 46), (20, 45)], [(11, 45), (19, 46)],
             [(13, 46), (17, 44)], [(19, 45), (11, 46)],
             [(18, 46), (12, 45)], [(15, 44), (14, 46)]]
    for i in range(6):
        bob = [0, -1, -1, 0, -1, -1][i]
        p = Pose(cy=37 + bob, phase=i / 6, lean=-0.18, height=29,
                 feet=steps[i], eye_dx=0.5)
        frames.append(render(p))
    return frames


def jump_up():
    # Rising: the air presses the flame down and the body stretches.
    return [render(Pose(cy=35, radius=7.5, height=26, lean=0.0, phase=0.2,
                        feet=[(12, 45), (18, 46)], wobble=0.25, sparks=3)),
            render(Pose(cy=34, radius=7.5, height=27, phase=0.6,
                        feet=[(12, 44), (18, 45)], wobble=0.25, sparks=3))]


def jump_down():
    # Falling: the flame streams upward and the feet dangle.
    return [render(Pose(cy=36, radius=8.5, height=34, phase=0.1,
                        feet=[(11, 46), (19, 46)], tongues=0.55,
                        eyes="squint")),
            render(Pose(cy=36, radius=8.8, height=36, phase=0.55,
                        feet=[(10, 46), (20, 46)], tongues=0.6,
                        eyes="squint"))]


def land():
    return [render(Pose(cy=40, radius=10.5, height=22, phase=0.3,
                        feet=[(9, 46), (21, 46)], eyes="squint")),
            render(Pose(cy=38, radius=9.3, height=27, phase=0.7,
                        feet=[(11, 46), (19, 46)]))]


def dash(direction, centre, trail):
    frames = []
    for i in range(2):
        p = Pose(cx=centre[0], cy=centre[1], radius=7.5, height=26 + i * 2,
                 direction=direction, phase=i / 2, wobble=0.2, tongues=0.35,
                 feet=None, trail=trail, sparks=0)
        frames.append(render(p, seed=SEED + 7))
    return frames


def death():
    frames = []
    plan = [  # radius, height, levels, eyes
        (8.5, 28, 8, "closed"), (7.5, 22, 7, "closed"),
        (6.5, 16, 6, "closed"), (5.0, 11, 5, "none"),
        (3.5, 7, 4, "none"), (2.5, 4, 3, "none"),
    ]
    for i, (rad, hgt, lv, eyes) in enumerate(plan):
        cy = 47 - rad - 1
        p = Pose(cy=cy, radius=rad, height=hgt, levels=lv, eyes=eyes,
                 phase=i / 8, feet=None if i >= 2 else [(12, 46), (18, 46)],
                 sparks=1 if i < 3 else 0, tongues=0.35)
        img = render(p)
        if i >= 3:
            fire.smoke(img, 16, cy - hgt * 0.5, 3 + i * 0.4, i / 8, SEED + i,
                       density=0.4 + i * 0.1, height=20 + i * 2)
        frames.append(img)
    # A lone ember under drifting smoke, then almost nothing.
    img = core.canvas(W, H)
    fire.smoke(img, 16, 38, 5, 0.8, SEED + 20, density=0.7, height=30)
    core.paint(img, core.rect(W, H, 15, 45, 16, 46), FIRE[1])
    core.paint(img, core.pixels(W, H, [(16, 45)]), FIRE[3])
    frames.append(img)
    img = core.canvas(W, H)
    fire.smoke(img, 16, 30, 5, 0.95, SEED + 21, density=0.35, height=26)
    core.paint(img, core.pixels(W, H, [(16, 46)]), FIRE[0])
    frames.append(img)
    return frames


def generate(out):
    sets = {
        "idle": idle(),
        "walk": walk(),
        "jump_up": jump_up(),
        "jump_down": jump_down(),
        "land": land(),
        "dash_right": dash((-1.0, -0.18), (21, 30), (-1.0, 0.0)),
        "dash_up": dash((0.0, 1.0), (16, 17), (0.0, 1.0)),
        "dash_upright": dash((-0.72, 0.7), (20, 19), (-0.7, 0.7)),
        "death": death(),
    }
    files = []
    for name, frames in sets.items():
        for i, img in enumerate(frames):
            path = f"{out}/Sprites/Player/{name}_{i}.png"
            core.save(img, path)
            files.append(path)
    return files
