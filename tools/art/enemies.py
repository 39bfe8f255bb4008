"""The two shadow enemies (32x32, facing right, standing on the bottom edge) and their violet bolt.

The walker is the patrolling shooter: shadow fire on spindly legs, the fire spirit's dark mirror image.
The turret is the fixed shooter: a dome of shadow on a stone stump with an iron barrel. Each has idle,
wind-up (the hold before a shot), hurt and death frames; the walker walks as well, the turret never
moves. The bolt is a violet flame lying on its side, head to the right.
"""

import math
from dataclasses import dataclass

import numpy as np

from . import core, fire
from .palette import ASH, INK, IRON, OUTLINE, STONE, VIOLET, WHITE

S = 32
SEED = 3300

GLOW = (200, 120, 255)


def halo(img):
    """A faint violet rim outside the ink line, so shadow reads on shadow."""
    m = core.alpha_mask(img)
    core.paint(img, core.dilate(m) & ~m, VIOLET[4], alpha=70)
    return img


def flash(img, amount):
    """Hurt: the body blanches towards pale violet for an instant."""
    inside = core.erode(core.alpha_mask(img, 128))
    pale = core.lerp_color(VIOLET[7], WHITE, 0.3)
    core.blend(img, np.where(inside, amount, 0), pale)
    return img


def dissolve(img, amount, seed, ox=16, oy=20):
    """Death: the shadow comes apart from the edges inward, its broken edges glowing, wisps rising."""
    if amount <= 0:
        return img
    xs, ys = core.grid(S, S)
    solid = core.alpha_mask(img)
    n = core.noise(xs / 3, ys / 3, seed, 64, 64) * 0.6
    # Far from the centre goes first, so the shape shrinks rather than turning to lace.
    d = np.hypot(xs - ox, (ys - oy) * 1.2) / 16
    gone = solid & ((n + d * 0.7) < amount * 1.5 - 0.2)
    keep = solid & ~gone
    img[~keep] = 0
    # Only the broken edges smoulder; the ink line that is left stays dark.
    core.paint(img, keep & core.dilate(gone), VIOLET[5])
    r = core.rng(seed + int(amount * 100))
    for _ in range(int(4 + amount * 8)):
        x = int(r.integers(ox - 10, ox + 10))
        y = int(oy - 4 - amount * 12 + r.integers(-4, 5))
        if 0 <= x < S and 0 <= y < S:
            fire.spark_at(img, x, y, VIOLET[6] if r.random() < 0.5 else VIOLET[4])
    return img


def bullet():
    w = h = 16
    img = core.canvas(w, h)
    # A soft glow around the bolt so it reads as light even before the level's light map adds its own.
    fire.glow(img, 10, 8, 7, GLOW, strength=0.45, levels=3)
    inten = fire.flame_field(w, h, (10.5, 8), 11, 4.0, direction=(-1, 0),
                             phase=0.25, seed=SEED + 1, wobble=0.2,
                             tongues=0.3, fade=0.45)
    fire.paint_flame(img, inten, ramp=VIOLET[1:])
    xs, ys = core.grid(w, h)
    core.paint(img, core.ellipse(xs, ys, 11, 8, 1.5), WHITE)
    for x, y in ((2, 5), (1, 10), (4, 12)):
        core.paint(img, core.pixels(w, h, [(x, y)]), VIOLET[5])
    return img


def marker(kind):
    """Editor icons of the range markers (16x16, the marked point at the centre); the game never draws them."""
    w = h = 16
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    if kind == "patrol":
        # A boundary post with a pennant: where the patrol turns back.
        core.paint(img, core.rect(w, h, 7, 2, 8, 13), IRON[4])
        core.paint(img, core.polygon(w, h, [(9, 2), (14, 4.5), (9, 7)]), VIOLET[5])
        core.paint(img, core.rect(w, h, 5, 13, 10, 14), IRON[3])
    else:
        # A corner bracket with a watching eye: a corner of the chase zone.
        col = (232, 90, 60)
        core.paint(img, core.rect(w, h, 1, 1, 5, 2) | core.rect(w, h, 1, 1, 2, 5), col)
        core.paint(img, core.rect(w, h, 10, 13, 14, 14) | core.rect(w, h, 13, 10, 14, 14), col)
        core.paint(img, core.ellipse(xs, ys, 8, 8, 3.5, 2.2), (250, 200, 160))
        core.paint(img, core.ellipse(xs, ys, 8, 8, 1.2), INK)
    core.paint(img, core.pixels(w, h, [(7, 7), (8, 8), (7, 8), (8, 7)]) & ~core.alpha_mask(img), WHITE)
    core.outline(img, OUTLINE)
    return img


# ---------------------------------------------------------------- turret


@dataclass
class TurretPose:
    squash: int = 0        # the dome sinks a pixel while it takes aim
    charge: float = 0.0    # 0..1: a bolt swelling in the barrel's mouth
    eye: str = "open"      # open, narrow, shut
    glow: float = 0.0      # pulse of the barrel's lip
    recoil: int = 0        # pixels the whole turret is knocked back (hurt)
    flash: float = 0.0
    dissolve: float = 0.0


def turret(p):
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    q = p.squash
    k = -p.recoil
    # Stone stump it grows from; it stays when the shadow goes.
    stump = core.polygon(S, S, [(6, 31), (8, 25), (24, 25), (26, 31)])
    core.paint_ramp(img, stump, 0.6 - (ys - 25) / 10, STONE[1:5], sharp=2)
    core.paint(img, core.top_edge(stump), STONE[5])
    shadow = core.canvas(S, S)
    # Dome body with ridged spines on its back.
    body = core.ellipse(xs, ys, 14 + k, 19 + q, 10 + q, 8 - q)
    body &= ys < 26
    for sx, sy in ((6, 11), (9, 8), (13, 7)):
        body |= core.polygon(S, S, [(sx - 2 + k, sy + 5 + q), (sx + k, sy + q), (sx + 2 + k, sy + 5 + q)])
    v = 0.55 - np.hypot(xs - 11 - k, ys - 13) / 16
    core.paint_ramp(shadow, body, v, VIOLET[0:4], sharp=2)
    # The barrel pointing right.
    by = 16 + q
    core.paint(shadow, core.rect(S, S, 20 + k, by, 28 + k, by + 5), IRON[2])
    core.paint(shadow, core.rect(S, S, 20 + k, by, 28 + k, by), IRON[4])
    core.paint(shadow, core.rect(S, S, 20 + k, by + 5, 28 + k, by + 5), IRON[1])
    core.paint(shadow, core.rect(S, S, 26 + k, by - 1, 29 + k, by + 6), IRON[3])
    core.paint(shadow, core.rect(S, S, 26 + k, by - 1, 29 + k, by - 1), IRON[5])
    lip = VIOLET[2 + min(3, int(round(p.glow * 3 + p.charge * 3)))]
    core.paint(shadow, core.rect(S, S, 29 + k, by + 1, 29 + k, by + 4), lip)
    core.paint(shadow, core.top_edge(body) & (xs < 18 + k), VIOLET[4])
    # One watchful eye, narrowed while it takes aim.
    ey = 15.5 + q
    ry = {"open": 2.6, "narrow": 1.6, "shut": 0.7}[p.eye]
    eye = core.ellipse(xs, ys, 14 + k, ey, 3.5, ry)
    core.paint(shadow, eye, VIOLET[6])
    core.paint(shadow, eye & (ys > ey + 0.5), VIOLET[5])
    if p.eye != "shut":
        core.paint(shadow, eye & (np.abs(xs - 15.5 - k) < 1), INK)
        core.paint(shadow, core.pixels(S, S, [(13 + k, int(ey) - 1)]) & eye, WHITE)
    core.outline(shadow, OUTLINE)
    if p.flash:
        flash(shadow, p.flash)
    dissolve(shadow, p.dissolve, SEED + 40, 15, 17)
    img[:] = core.over(img, shadow)
    if not p.dissolve:
        halo(img)
    if p.charge > 0:
        # Charging: a bolt swells in the mouth.
        cy = by + 2.5
        fire.glow(img, 29 + k, cy, 2 + 4 * p.charge, GLOW, strength=0.5 + 0.3 * p.charge, levels=3)
        core.paint(img, core.ellipse(xs, ys, 29.5 + k, cy, 0.8 + 1.4 * p.charge), VIOLET[6])
        core.paint(img, core.ellipse(xs, ys, 29.5 + k, cy, 0.4 + 0.7 * p.charge), WHITE)
    return img


TURRET = {
    "idle": [TurretPose(glow=0.0), TurretPose(glow=0.3), TurretPose(glow=0.6), TurretPose(glow=0.3, eye="narrow")],
    "windup": [TurretPose(squash=1, eye="narrow", charge=0.35), TurretPose(squash=1, eye="narrow", charge=0.7),
               TurretPose(squash=1, eye="narrow", charge=1.0)],
    "hurt": [TurretPose(recoil=1, eye="shut", flash=0.6), TurretPose(recoil=1, eye="shut", flash=0.25)],
    "death": [TurretPose(eye="shut", squash=i // 2, flash=0.4 if i == 0 else 0.0, dissolve=0.1 + 0.17 * i)
              for i in range(6)],
}


# ---------------------------------------------------------------- walker


@dataclass
class WalkerPose:
    t: float = 0.0         # leg cycle, 0..1
    stride: float = 1.0    # 0 stands still
    bob: int = 0
    lean: float = -0.25    # the flame's tip bends back as it hurries forward
    phase: float = 0.0     # flame flicker
    height: float = 18
    mouth: float = 0.0     # 0..1: a bolt gathering in its open mouth (wind-up)
    recoil: int = 0
    flash: float = 0.0
    dissolve: float = 0.0


def walker(p):
    img = core.canvas(S, S)
    xs, ys = core.grid(S, S)
    bob = p.bob
    k = -p.recoil
    # Legs: two pairs swinging in opposite phase, the far pair darker.
    for i, (hip, ph) in enumerate(((11, 0.5), (19, 0.0), (9, 0.0), (17, 0.5))):
        a = math.sin((p.t + ph) * 2 * math.pi) * p.stride
        lift = max(0.0, math.cos((p.t + ph) * 2 * math.pi)) * 2 * p.stride
        knee = (hip + k + 1 + a * 2, 25 + bob - lift * 0.5)
        foot = (hip + k + a * 3.5, 30.5 - lift)
        far = i < 2
        leg = core.lines(S, S, [(hip + k, 21 + bob), knee, foot], 1 if far else 2)
        core.paint(img, leg, VIOLET[1] if far else VIOLET[2])
    inten = fire.flame_field(S, S, (15 + k, 19 + bob), p.height, 8.5, phase=p.phase,
                             seed=SEED + 10, wobble=0.45, tongues=0.55, lean=p.lean)
    body = fire.paint_flame(img, inten, ramp=VIOLET[0:5], sharp=3)
    core.paint(img, core.top_edge(body) & (xs < 20 + k), VIOLET[4])
    # Two eyes and a jagged mouth on the front; the mouth opens as a bolt gathers in it.
    # The mouth sits at the sprite's middle height, where its shots leave.
    for ex in (17, 21):
        core.paint(img, core.rect(S, S, ex + k, 12 + bob, ex + 1 + k, 14 + bob), VIOLET[7])
        core.paint(img, core.pixels(S, S, [(ex + 1 + k, 14 + bob)]), GLOW)
    if p.mouth > 0:
        open_ = core.ellipse(xs, ys, 20 + k, 17.5 + bob, 2.5, 1 + p.mouth)
        core.paint(img, open_, INK)
    else:
        mouth = core.pixels(S, S, [(17 + k, 17 + bob), (18 + k, 18 + bob), (19 + k, 17 + bob),
                                   (20 + k, 18 + bob), (21 + k, 17 + bob)])
        core.paint(img, mouth, VIOLET[5])
    core.outline(img, OUTLINE)
    if p.flash:
        flash(img, p.flash)
    dissolve(img, p.dissolve, SEED + 50, 15, 20)
    if not p.dissolve:
        halo(img)
    # Motes of shadow peel off the top.
    frame = int(p.t * 4) % 4
    for m in range(2):
        mx = 8 + ((frame + m * 2) % 4) * 3
        my = 4 - ((frame + m) % 3) + bob
        core.paint(img, core.pixels(S, S, [(mx, my)]), VIOLET[3])
    if p.mouth > 0:
        cy = 17.5 + bob
        fire.glow(img, 24 + k, cy, 2 + 4 * p.mouth, GLOW, strength=0.45 + 0.35 * p.mouth, levels=3)
        core.paint(img, core.ellipse(xs, ys, 23.5 + k, cy, 0.6 + 1.4 * p.mouth), VIOLET[6])
        core.paint(img, core.ellipse(xs, ys, 23.5 + k, cy, 0.3 + 0.6 * p.mouth), WHITE)
    return img


WALKER = {
    "idle": [WalkerPose(stride=0, lean=-0.05, phase=i / 4, bob=-(i % 2)) for i in range(4)],
    "walk": [WalkerPose(t=i / 4, bob=[0, -1, 0, -1][i], phase=i / 4) for i in range(4)],
    "windup": [WalkerPose(stride=0, lean=0.15, phase=0.1, mouth=0.3), WalkerPose(stride=0, lean=0.2, phase=0.35, mouth=0.65),
               WalkerPose(stride=0, lean=0.25, phase=0.6, mouth=1.0)],
    "hurt": [WalkerPose(stride=0.3, lean=0.35, recoil=1, flash=0.6, height=16),
             WalkerPose(stride=0.3, lean=0.2, recoil=1, flash=0.25, height=17)],
    "death": [WalkerPose(stride=0, lean=0.1, height=17 - i * 2, phase=i / 6, flash=0.4 if i == 0 else 0.0,
                         bob=i // 2, dissolve=0.1 + 0.17 * i) for i in range(6)],
}


def generate(out):
    files = []
    sprites = {"bullet": bullet(), "marker_patrol": marker("patrol"), "marker_arrest": marker("arrest")}
    for kind, poses, draw in (("turret", TURRET, turret), ("walker", WALKER, walker)):
        for anim, frames in poses.items():
            for i, pose in enumerate(frames):
                sprites[f"{kind}_{anim}_{i}"] = draw(pose)
    for name, img in sprites.items():
        path = f"{out}/Sprites/Enemies/{name}.png"
        core.save(img, path)
        files.append(path)
    return files
