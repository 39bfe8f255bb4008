"""Wall torch, 32x64: an iron bracket, a wooden haft and a pitch head."""

from . import core, fire
from .palette import ASH, FIRE, IRON, OUTLINE, WOOD

W, H = 32, 64
SEED = 5200
HEAD_Y = 25  # top row of the pitch head


def draw_plate(img):
    """Wall plate with rivets, lit a little from the flame above."""
    plate = core.rect(W, H, 13, 44, 18, 57)
    core.paint(img, plate, IRON[3])
    core.paint(img, core.rect(W, H, 13, 44, 18, 44), IRON[5])
    core.paint(img, core.rect(W, H, 13, 57, 18, 57), IRON[1])
    core.paint(img, core.rect(W, H, 18, 45, 18, 56), IRON[2])
    for y in (46, 55):
        core.paint(img, core.pixels(W, H, [(14, y), (17, y)]), IRON[6])


def draw_ring(img):
    """The arm that reaches out and the ring that holds the haft."""
    core.paint(img, core.rect(W, H, 15, 40, 16, 43), IRON[2])
    ring = core.rect(W, H, 12, 37, 19, 39)
    core.paint(img, ring, IRON[3])
    core.paint(img, core.rect(W, H, 12, 37, 19, 37), IRON[5])
    core.paint(img, core.rect(W, H, 12, 39, 19, 39), IRON[1])


def draw_haft(img):
    """A round stick, lit on its left, tapering to a point below the ring."""
    wide = [WOOD[2], WOOD[4], WOOD[3], WOOD[1]]
    narrow = [WOOD[3], WOOD[1]]
    for y in range(HEAD_Y + 7, 52):
        x0, cols = (14, wide) if y <= 46 else (15, narrow)
        for i, col in enumerate(cols):
            core.paint(img, core.pixels(W, H, [(x0 + i, y)]), col)
    for y in (35, 43):  # grain knots
        core.paint(img, core.pixels(W, H, [(15, y)]), WOOD[2])


def draw_head(img, heat):
    """heat 0 is cold charcoal, 1 is glowing pitch."""
    r = core.rng(SEED)
    y0, y1 = HEAD_Y, HEAD_Y + 7
    body = core.rect(W, H, 12, y0 + 1, 19, y1) | core.rect(W, H, 13, y0, 18, y0)
    core.paint(img, body, ASH[1])
    # Wrapped cloth bands.
    for y in range(y0, y1 + 1):
        band = (y - y0) % 3 == 1
        core.paint(img, core.rect(W, H, 12, y, 19, y) & body,
                   ASH[2] if band else ASH[1])
    core.paint(img, core.rect(W, H, 12, y0 + 1, 12, y1) & body, ASH[0])
    core.paint(img, core.rect(W, H, 18, y0 + 1, 19, y1) & body, ASH[0])
    core.paint(img, core.rect(W, H, 13, y0, 18, y0), ASH[3])
    core.paint(img, core.rect(W, H, 14, y0, 15, y0), ASH[4])
    if heat <= 0:
        return
    # Glowing cracks grow with the heat.
    cracks = [(14, y0 + 1), (16, y0 + 2), (13, y0 + 3), (17, y0 + 4),
              (15, y0 + 5), (14, y0 + 6), (17, y0 + 1), (15, y0 + 3)]
    n = int(round(len(cracks) * min(heat, 1)))
    for i, (x, y) in enumerate(cracks[:n]):
        col = FIRE[3 if (i + int(r.integers(0, 2))) % 2 else 2]
        core.paint(img, core.pixels(W, H, [(x, y)]), col)
    core.paint(img, core.rect(W, H, 13, y0, 18, y0), FIRE[2 + int(heat * 2)])


def flame(img, radius, height, phase):
    # No baked halo: the game lights the scene around a burning torch.
    base = (16.0, HEAD_Y - radius * 0.35 + 1)
    inten = fire.flame_field(W, H, base, height, radius, phase=phase,
                             seed=SEED + 1, wobble=0.4, tongues=0.5)
    fire.paint_flame(img, inten)


def render(heat, radius=0.0, height=0.0, phase=0.0, sparks=0):
    img = core.canvas(W, H)
    draw_plate(img)
    draw_haft(img)
    draw_ring(img)
    draw_head(img, heat)
    core.outline(img, OUTLINE)
    if radius > 0:
        flame(img, radius, height, phase)
    if sparks:
        r = core.rng(SEED + sparks)
        fire.sparks(img, r, sparks, (11, HEAD_Y - 6, 20, HEAD_Y))
    return img


def generate(out):
    frames = {
        "unlit_0": render(0.0),
        "lighting_0": render(0.4, radius=2.5, height=5, phase=0.1, sparks=5),
        "lighting_1": render(0.7, radius=4.0, height=11, phase=0.4, sparks=3),
        "lighting_2": render(0.9, radius=5.2, height=17, phase=0.7, sparks=2),
    }
    for i in range(6):
        frames[f"lit_{i}"] = render(1.0, radius=6.0 + [0, .3, .1, -.2, .2, 0][i],
                                    height=22 + [0, 2, 1, -1, 2, 1][i],
                                    phase=i / 6)
    files = []
    for name, img in frames.items():
        path = f"{out}/Sprites/Torch/{name}.png"
        core.save(img, path)
        files.append(path)
    return files
