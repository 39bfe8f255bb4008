"""Light fittings for the view cones: a hanging lantern (a lamp that lights a dark room) and a wall
spotlight (a sweeping beam). Both are 32x32 art pixels, doubled like the rest of the world art; their
light comes from the game's lights, so no glow is baked in."""

from . import core
from .palette import FIRE, GOLD, IRON, OUTLINE

W = H = 32


def lantern():
    img = core.canvas(W, H)
    # The chain it hangs from and the ring at its top.
    core.paint(img, core.rect(W, H, 15, 0, 16, 7), IRON[2])
    for y in range(0, 8, 2):
        core.paint(img, core.pixels(W, H, [(15, y)]), IRON[4])
    core.paint(img, core.rect(W, H, 12, 8, 19, 9), IRON[3])
    # The cage: a frame around a glowing glass.
    core.paint(img, core.rect(W, H, 11, 10, 20, 23), IRON[1])
    core.paint(img, core.rect(W, H, 12, 11, 19, 22), FIRE[5])
    core.paint(img, core.rect(W, H, 14, 13, 17, 20), FIRE[6])
    core.paint(img, core.rect(W, H, 15, 15, 16, 18), FIRE[7])
    for x in (12, 15, 16, 19):
        core.paint(img, core.rect(W, H, x, 11, x, 22), IRON[2] if x in (12, 19) else FIRE[4])
    core.paint(img, core.rect(W, H, 10, 23, 21, 24), IRON[3])
    core.paint(img, core.rect(W, H, 13, 25, 18, 25), IRON[2])
    core.outline(img, OUTLINE)
    return core.upscale(img, 2)


def spotlight():
    img = core.canvas(W, H)
    # A bracket on the wall at the left, the lamp head pointing right (the beam's +x).
    core.paint(img, core.rect(W, H, 2, 10, 4, 21), IRON[2])
    core.paint(img, core.rect(W, H, 5, 14, 9, 17), IRON[3])
    head = core.polygon(W, H, [(9, 10), (20, 8), (26, 6), (26, 25), (20, 23), (9, 21)])
    core.paint(img, head, IRON[3])
    core.paint(img, head & core.rect(W, H, 0, 0, W, 11), IRON[5])
    core.paint(img, core.rect(W, H, 25, 7, 27, 24), GOLD[4])
    core.paint(img, core.rect(W, H, 26, 9, 27, 22), FIRE[7])
    core.outline(img, OUTLINE)
    return core.upscale(img, 2)


PROPS = {"lantern": lantern, "spotlight": spotlight}


def generate(out):
    files = []
    for name, fn in PROPS.items():
        path = f"{out}/Sprites/Props/{name}.png"
        core.save(fn(), path)
        files.append(path)
    return files
