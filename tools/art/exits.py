"""Level exits, 64x128 (2 x 4 world units): a stone archway whose opening is either a lit portal (the
way on) or, while the exit still wants items, a barred gate with a padlock and a dim glow behind."""

import numpy as np

from . import core
from .palette import FIRE, GOLD, IRON, OUTLINE, STONE, VIOLET

W, H = 64, 128
SEED = 7300
# The opening: straight sides from the floor up to a round top.
IN_X0, IN_X1, IN_TOP, IN_SPRING = 14, 50, 20, 38


def opening(xs, ys):
    cx, r = (IN_X0 + IN_X1) / 2, (IN_X1 - IN_X0) / 2
    straight = (xs >= IN_X0) & (xs < IN_X1) & (ys >= IN_SPRING) & (ys < H)
    arch = ((xs - cx) ** 2 + ((ys - IN_SPRING) * r / (IN_SPRING - IN_TOP)) ** 2 <= r * r) & (ys < IN_SPRING)
    return straight | arch


def archway(xs, ys):
    """The stones around the opening, a block wider on each side, with the floor's step at its foot."""
    cx = (IN_X0 + IN_X1) / 2
    outer_r = (IN_X1 - IN_X0) / 2 + 9
    straight = (xs >= IN_X0 - 9) & (xs < IN_X1 + 9) & (ys >= IN_SPRING) & (ys < H)
    arch = ((xs - cx) ** 2 + ((ys - IN_SPRING) * outer_r / (IN_SPRING - IN_TOP + 9)) ** 2 <= outer_r ** 2) & (
        ys < IN_SPRING)
    return (straight | arch) & ~opening(xs, ys)


def stones(img, xs, ys, seed):
    """Blocks of cold stone, lit from the opening so the inner edge reads warmer."""
    mask = archway(xs, ys)
    n = core.fbm(xs, ys, seed, px=8, py=8, octaves=3)
    core.paint_ramp(img, mask, 0.35 + 0.4 * n, STONE)
    # Mortar: a course every 12 rows, a joint every 10 columns offset by course.
    course = (ys.astype(int) // 12)
    joints = ((ys.astype(int) % 12) == 0) | (((xs.astype(int) + course * 5) % 10) == 0)
    core.paint(img, mask & joints, STONE[1])
    core.paint(img, mask & core.edge_of(opening(xs, ys)) & ~opening(xs, ys), STONE[5])


def portal(img, xs, ys):
    """The way on: a warm glow brightest low in the middle, with a few rising sparks."""
    mask = opening(xs, ys)
    cx = (IN_X0 + IN_X1) / 2
    d = np.sqrt(((xs - cx) / 18) ** 2 + ((ys - 92) / 46) ** 2)
    core.paint_ramp(img, mask, np.clip(1.05 - 0.75 * d, 0, 1), FIRE[2:], sharp=1.2)
    rnd = core.rng(SEED)
    for _ in range(14):
        x, y = int(rnd.integers(IN_X0 + 3, IN_X1 - 3)), int(rnd.integers(IN_TOP + 8, H - 6))
        core.paint(img, core.pixels(W, H, [(x, y)]), FIRE[7])


def gate(img, xs, ys):
    """Still shut: a dim violet dark behind iron bars, and a padlock where the bars cross."""
    mask = opening(xs, ys)
    cx = (IN_X0 + IN_X1) / 2
    d = np.sqrt(((xs - cx) / 18) ** 2 + ((ys - 92) / 46) ** 2)
    core.paint_ramp(img, mask, np.clip(0.7 - 0.6 * d, 0, 1), VIOLET[:4])
    bars = mask & (((xs.astype(int) - IN_X0) % 9) < 2)
    core.paint(img, bars, IRON[4])
    core.paint(img, bars & (((xs.astype(int) - IN_X0) % 9) == 0), IRON[6])
    for y in (IN_SPRING + 4, 100):
        core.paint(img, mask & (ys.astype(int) >= y) & (ys.astype(int) < y + 3), IRON[3])
    # The padlock: a shackle and a body with a keyhole.
    lx, ly = int(cx), 76
    core.paint(img, core.ring(xs, ys, lx, ly - 5, 6, 3.5) & (ys < ly - 2), GOLD[3])
    body = core.rect(W, H, lx - 7, ly - 3, lx + 6, ly + 8)
    core.paint(img, body, GOLD[4])
    core.paint(img, core.rect(W, H, lx - 7, ly - 3, lx + 6, ly - 3), GOLD[6])
    core.paint(img, core.rect(W, H, lx - 7, ly + 8, lx + 6, ly + 8), GOLD[2])
    core.paint(img, core.rect(W, H, lx - 1, ly + 1, lx, ly + 5), OUTLINE)


def render(shut):
    img = core.canvas(W, H)
    xs, ys = core.grid(W, H)
    stones(img, xs, ys, SEED + 1)
    (gate if shut else portal)(img, xs, ys)
    core.outline(img, OUTLINE)
    return img


def generate(out):
    files = []
    for name, shut in (("exit_open", False), ("exit_sealed", True)):
        path = f"{out}/Sprites/Level/{name}.png"
        core.save(render(shut), path)
        files.append(path)
    return files
