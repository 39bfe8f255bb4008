"""Interface pieces. Everything is drawn at half size and doubled, so one art
pixel is two screen pixels, as in the world. Nine-slice images keep their
decoration inside the 8 px (4 art pixel) border and keep every edge uniform
along its length so it can stretch."""

import math

import numpy as np

from . import core, fire
from .palette import ASH, FIRE, GOLD, INK, IRON, NIGHT, OUTLINE, PAPER, WHITE

B = 4  # nine-slice border in art pixels
SEED = 1500


def frame_masks(w, h, cut=1):
    """Concentric rings of a rounded rectangle: ring(0) is the outermost."""
    xs, ys = np.meshgrid(np.arange(w), np.arange(h))
    inset = np.minimum(np.minimum(xs, w - 1 - xs), np.minimum(ys, h - 1 - ys))
    # Rounded corners: pull in the pixels nearest each corner.
    cx = np.minimum(xs, w - 1 - xs)
    cy = np.minimum(ys, h - 1 - ys)
    corner = (cx + cy) < cut
    inset = np.where(corner, -1, inset)
    return inset, ys, xs


def paint_box(img, styles, cut=1, fill=None, fill_alpha=255):
    """styles: colours for ring 0, 1, 2... then fill for the rest."""
    h, w = img.shape[:2]
    inset, ys, xs = frame_masks(w, h, cut)
    if fill is not None:
        core.paint(img, inset >= len(styles), fill, fill_alpha)
    for i, col in enumerate(styles):
        if col is not None:
            core.paint(img, inset == i, col)
    return inset


# ---------------------------------------------------------------- panels


def panel():
    w = h = 48
    img = core.canvas(w, h)
    inset = paint_box(img, [OUTLINE, FIRE[2], (40, 18, 22)], cut=2,
                      fill=NIGHT[1], fill_alpha=215)
    # Embers glowing in the corners.
    for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
        core.paint(img, core.pixels(w, h, [(x, y)]), FIRE[5])
    # The upper border edge catches a little more light.
    core.paint(img, (inset == 1) & (np.arange(h)[:, None] == 1), FIRE[3])
    return core.upscale(img, 2)


BUTTONS = {
    #          border     top light  fill top        fill bottom     shadow
    "normal": (FIRE[2], (150, 62, 36), (84, 32, 26), (58, 22, 22), (34, 12, 14)),
    "hover": (FIRE[4], (214, 120, 52), (124, 48, 28), (88, 32, 22), (46, 16, 14)),
    "pressed": (FIRE[3], (26, 8, 10), (44, 16, 18), (60, 22, 20), (96, 40, 28)),
    "disabled": (ASH[3], ASH[4], ASH[2], ASH[1], ASH[0]),
}


def button(state):
    w, h = 48, 16
    img = core.canvas(w, h)
    border, light, top, bottom, shadow = BUTTONS[state]
    inset, ys, xs = frame_masks(w, h, cut=1)
    inner = inset >= 1
    t = (ys - 1) / (h - 3)
    core.paint_ramp(img, inner, 1 - t, [bottom, top], sharp=3)
    core.paint(img, inset == 0, OUTLINE)
    core.paint(img, inset == 1, border)
    core.paint(img, (inset == 2) & (ys == 2), light)
    core.paint(img, (inset == 2) & (ys == h - 3), shadow)
    if state == "pressed":
        # Pushed in: a second row of shadow under the top edge.
        core.paint(img, (inset >= 2) & (ys == 3), top)
    if state == "hover":
        # Sparks in the corners show it is live.
        for x, y in ((2, 2), (w - 3, 2)):
            core.paint(img, core.pixels(w, h, [(x, y)]), FIRE[6])
    if state == "disabled":
        img[:, :, 3] *= 0.85
    return core.upscale(img, 2)


def tips_box():
    w, h = 64, 32
    img = core.canvas(w, h)
    inset = paint_box(img, [OUTLINE, PAPER[4], PAPER[2]], cut=2,
                      fill=PAPER[1], fill_alpha=235)
    # Corner tacks.
    for x, y in ((2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)):
        core.paint(img, core.pixels(w, h, [(x, y)]), PAPER[6])
    core.paint(img, (inset == 1) & (np.arange(h)[:, None] == h - 2), PAPER[3])
    return core.upscale(img, 2)


def speech_bubble():
    """A speech bubble's body: a dark box with a warm rim, nine-sliced by its 5 art pixel border."""
    w, h = 32, 24
    img = core.canvas(w, h)
    inset = paint_box(img, [OUTLINE, FIRE[4], (70, 34, 30)], cut=2, fill=NIGHT[2], fill_alpha=240)
    core.paint(img, (inset == 1) & (np.arange(h)[:, None] == 1), FIRE[5])
    return core.upscale(img, 2)


def speech_tail():
    """The bubble's tail, pointing down to the left. Its two top rows are the bubble's fill, so that
    placed over the bubble's lower rim it opens the rim where it joins."""
    w, h = 10, 9
    img = core.canvas(w, h)
    body = core.polygon(w, h, [(1, 0), (w, 0), (w, 1), (1, h)])
    core.paint(img, body, NIGHT[2], 240)
    edge = core.edge_of(body) & ~core.rect(w, h, 0, 0, w - 1, 1)
    core.paint(img, edge, FIRE[4])
    core.paint(img, core.edge_of(core.dilate(body)) & ~core.rect(w, h, 0, 0, w - 1, 1) & ~body, OUTLINE)
    return core.upscale(img, 2)


def achievement_frame():
    w, h = 128, 48
    img = core.canvas(w, h)
    inset = paint_box(img, [OUTLINE, GOLD[3], GOLD[5], GOLD[2], (36, 20, 24)],
                      cut=2, fill=NIGHT[1], fill_alpha=225)
    ys = np.arange(h)[:, None] + np.zeros((1, w), int)
    xs = np.arange(w)[None, :] + np.zeros((h, 1), int)
    # Bevel: the lower and right gold rings darker.
    core.paint(img, (inset == 2) & ((ys > h - 4) | (xs > w - 4)), GOLD[4])
    core.paint(img, (inset == 1) & ((ys > h - 3) | (xs > w - 3)), GOLD[2])
    # An ember set in each corner.
    for x, y in ((2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)):
        core.paint(img, core.pixels(w, h, [(x, y)]), FIRE[5])
        core.paint(img, core.pixels(w, h, [(x + (1 if x < 4 else -1), y),
                                           (x, y + (1 if y < 4 else -1))]),
                   FIRE[2])
    return core.upscale(img, 2)


# ---------------------------------------------------------------- bars


def _bar_frame(w, h, ring_cols, end_caps=True):
    img = core.canvas(w, h)
    inset, ys, xs = frame_masks(w, h, cut=2)
    for i, col in enumerate(ring_cols):
        core.paint(img, inset == i, col)
    # The hole stays transparent so the fill shows through.
    if end_caps:
        for x in (1, w - 2):
            core.paint(img, core.rect(w, h, x, 2, x, h - 3), GOLD[4])
    return img


def _flame_fill(w, h, inset_px, seed, ramp=None, cut=1):
    """A horizontal flame gradient with a flickering top highlight."""
    ramp = ramp or [FIRE[1], FIRE[2], FIRE[3], FIRE[4], FIRE[5]]
    img = core.canvas(w, h)
    xs, ys = core.grid(w, h)
    inner = frame_masks(w, h, cut=cut + inset_px)[0] >= inset_px
    v = xs / w
    core.paint_ramp(img, inner, v, ramp, sharp=2.5)
    flick = core.noise(xs / 3, np.full_like(xs, 0.5), seed, 64, 4)
    top = inner & ~core.shift(inner, 0, 1)
    core.paint(img, top, FIRE[6])
    core.paint(img, top & (flick > 0.6), FIRE[7])
    bottom = inner & ~core.shift(inner, 0, -1)
    core.paint(img, bottom, FIRE[1])
    return img


def healthbar_frame():
    img = _bar_frame(96, 12, [OUTLINE, IRON[4], IRON[2], OUTLINE])
    return core.upscale(img, 2)


def healthbar_fill():
    # Covers the frame's hole plus one pixel under its inner ring.
    img = _flame_fill(96, 12, 2, SEED + 1)
    return core.upscale(img, 2)


def loading_bar_frame():
    img = _bar_frame(240, 12, [OUTLINE, GOLD[3], GOLD[1], OUTLINE])
    return core.upscale(img, 2)


def loading_bar_fill():
    img = _flame_fill(240, 12, 2, SEED + 2,
                      [FIRE[1], FIRE[2], FIRE[3], FIRE[4], FIRE[5], FIRE[6]])
    return core.upscale(img, 2)


def slider_track():
    w, h = 48, 6
    img = core.canvas(w, h)
    inset, ys, xs = frame_masks(w, h, cut=2)
    core.paint(img, inset >= 0, NIGHT[0])
    core.paint(img, inset == 0, OUTLINE)
    core.paint(img, (inset >= 1) & (ys == 1), INK)
    core.paint(img, (inset >= 1) & (ys == h - 2), NIGHT[3])
    return core.upscale(img, 2)


def slider_fill():
    img = _flame_fill(48, 6, 1, SEED + 3, cut=1)
    return core.upscale(img, 2)


def slider_handle():
    w, h = 10, 14
    img = core.canvas(w, h)
    inset, ys, xs = frame_masks(w, h, cut=2)
    core.paint_ramp(img, inset >= 1, 1 - ys / h, GOLD[2:6], sharp=2)
    core.paint(img, inset == 0, OUTLINE)
    core.paint(img, (inset == 1) & (xs < w / 2) & (ys < h - 2), GOLD[6])
    # A glowing ember groove down the middle.
    core.paint(img, core.rect(w, h, 4, 3, 5, h - 4), FIRE[2])
    core.paint(img, core.rect(w, h, 4, 4, 4, h - 5), FIRE[5])
    return core.upscale(img, 2)


# ---------------------------------------------------------------- touch controls


def _disc(size, r_out, ring_w, fill_alpha, ring_col, fill_col):
    img = core.canvas(size, size)
    xs, ys = core.grid(size, size)
    c = size / 2
    d = np.hypot(xs - c, ys - c)
    core.paint(img, d <= r_out - ring_w, fill_col, fill_alpha)
    core.paint(img, (d <= r_out) & (d > r_out - ring_w), ring_col)
    core.paint(img, (d <= r_out) & (d > r_out - 1), OUTLINE, 200)
    core.paint(img, (d <= r_out - ring_w) & (d > r_out - ring_w - 1),
               (30, 12, 12), 200)
    # Light from the top left on the ring.
    ang = np.arctan2(ys - c, xs - c)
    hi = (d <= r_out - 1) & (d > r_out - ring_w) & (np.sin(ang + math.pi / 4)
                                                    < -0.6)
    core.paint(img, hi, FIRE[5])
    return img


def stick_ring():
    s = 64
    img = core.canvas(s, s)
    xs, ys = core.grid(s, s)
    d = np.hypot(xs - 32, ys - 32)
    core.paint(img, d <= 28, NIGHT[1], 70)
    core.paint(img, (d <= 31) & (d > 28), FIRE[4], 140)
    core.paint(img, (d <= 28) & (d > 27), OUTLINE, 110)
    # Ticks at the four directions.
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        pts = [(32 + dx * k - (dx == 0), 32 + dy * k - (dy == 0))
               for k in (24, 25)]
        pts += [(x + (dx == 0), y + (dy == 0)) for x, y in pts]
        core.paint(img, core.pixels(s, s, pts), FIRE[5], 190)
    return core.upscale(img, 2)


def stick_handle():
    img = _disc(32, 14, 2, 200, FIRE[3], (70, 26, 22))
    xs, ys = core.grid(32, 32)
    # Ember core.
    core.paint(img, core.ellipse(xs, ys, 16, 16, 5), FIRE[2])
    core.paint(img, core.ellipse(xs, ys, 15, 15, 3), FIRE[4])
    core.paint(img, core.ellipse(xs, ys, 14.5, 14.5, 1.5), FIRE[6])
    return core.upscale(img, 2)


def _chevron(w, h, cx, cy, size, thick, up=True):
    """An upward (or rightward) chevron mask of given arm length."""
    pts_up = [(cx - size, cy + size / 2), (cx, cy - size / 2),
              (cx + size, cy + size / 2)]
    if not up:
        pts_up = [(cx - size / 2, cy - size), (cx + size / 2, cy),
                  (cx - size / 2, cy + size)]
    return core.lines(w, h, pts_up, thick)


def stick_arrow():
    s = 16
    img = core.canvas(s, s)
    tri = core.polygon(s, s, [(8, 2), (13.5, 9), (10, 9), (10, 13), (6, 13),
                              (6, 9), (2.5, 9)])
    core.paint(img, tri, FIRE[4])
    core.paint(img, core.left_edge(tri) | core.top_edge(tri), FIRE[6])
    core.paint(img, core.right_edge(tri) & ~core.top_edge(tri), FIRE[2])
    core.outline(img, OUTLINE)
    return core.upscale(img, 2)


def round_button(icon):
    s = 48
    img = _disc(s, 22, 2, 170, FIRE[3], NIGHT[1])
    layer = core.canvas(s, s)
    xs, ys = core.grid(s, s)
    if icon == "jump":
        m = _chevron(s, s, 24, 22, 9, 4)
        core.paint(layer, m, FIRE[5])
        core.paint(layer, m & core.top_edge(m), FIRE[6])
        core.paint(layer, core.rect(s, s, 17, 32, 30, 33), FIRE[3])
    elif icon == "use":
        # A spark: a four point star with embers around it.
        star = core.polygon(s, s, [(24, 11), (26.5, 21.5), (37, 24),
                                   (26.5, 26.5), (24, 37), (21.5, 26.5),
                                   (11, 24), (21.5, 21.5)])
        core.paint(layer, star, FIRE[5])
        core.paint(layer, core.ellipse(xs, ys, 24, 24, 3), FIRE[7])
        core.paint(layer, core.ellipse(xs, ys, 24, 24, 1.5), WHITE)
        for ang in (45, 135, 225, 315):
            a = math.radians(ang)
            core.paint(layer, core.pixels(s, s, [(24 + math.cos(a) * 10,
                                                  24 + math.sin(a) * 10)]),
                       FIRE[6])
    elif icon == "dash":
        # A fire trail behind a double chevron.
        inten = fire.flame_field(s, s, (27, 24), 16, 6, direction=(-1, 0),
                                 phase=0.1, seed=SEED + 5, tongues=0.4)
        fire.paint_flame(layer, inten, levels=7, alpha=220)
        for cx in (24, 31):
            m = _chevron(s, s, cx, 24, 6, 3, up=False)
            core.paint(layer, m, FIRE[6])
            core.paint(layer, m & core.left_edge(m), FIRE[7])
    core.outline(layer, OUTLINE)
    core.over(img, layer)
    return core.upscale(img, 2)


# ---------------------------------------------------------------- icons


def icon_settings():
    s = 24
    img = core.canvas(s, s)
    xs, ys = core.grid(s, s)
    c = 12
    d = np.hypot(xs - c, ys - c)
    ang = np.arctan2(ys - c, xs - c)
    teeth = (np.cos(ang * 8) > 0.15) & (d <= 10)
    gear = (d <= 7.5) | teeth
    gear &= d > 3
    v = 0.55 - (ys - c) / 20 - (xs - c) / 40
    core.paint_ramp(img, gear, v, ASH[3:7], sharp=2)
    core.paint(img, gear & (d <= 4.5), ASH[2])
    core.paint(img, core.ellipse(xs, ys, c, c, 3) & ~core.ellipse(xs, ys, c, c,
                                                                  2), FIRE[3])
    core.outline(img, OUTLINE)
    return core.upscale(img, 2)


def icon_exit():
    s = 24
    img = core.canvas(s, s)
    # Door frame and the door swung open.
    core.paint(img, core.rect(s, s, 3, 3, 14, 20), IRON[2])
    core.paint(img, core.rect(s, s, 5, 5, 12, 20), NIGHT[0])
    door = core.polygon(s, s, [(5, 5), (10, 7), (10, 22), (5, 20)])
    core.paint(img, door, (92, 58, 34))
    core.paint(img, core.left_edge(door), (130, 86, 50))
    core.paint(img, core.pixels(s, s, [(9, 14)]), GOLD[5])
    # The arrow pointing out.
    arrow = core.polygon(s, s, [(12, 11), (17, 11), (17, 8), (22, 12.5),
                                (17, 17), (17, 14), (12, 14)])
    core.paint(img, arrow, FIRE[4])
    core.paint(img, core.top_edge(arrow), FIRE[6])
    core.outline(img, OUTLINE)
    return core.upscale(img, 2)


# ---------------------------------------------------------------- title emblem


def _teardrop(w, h, base, height, radius, lean=0.0):
    """A smooth teardrop whose tip curls sideways by lean."""
    xs, ys = core.grid(w, h)
    v = np.clip((base[1] - ys) / height, 0, 1)
    cx = base[0] + lean * height * (v * v - 0.6 * v ** 3)
    half = radius * (1 - v) ** 1.2 * (1 + 1.4 * v)
    body = (np.abs(xs - cx) <= half) & (ys <= base[1])
    return body | core.ellipse(xs, ys, base[0], base[1], radius, radius * 0.9)


def title_flame():
    s = 128
    img = core.canvas(s, s)
    xs, ys = core.grid(s, s)
    c = 64
    d = np.hypot(xs - c, ys - 70)
    # A ring behind the flame, broken at the top where the fire rises.
    ring_m = (d <= 50) & (d > 46) & ~((ys < 50) & (np.abs(xs - c) < 22))
    ang = np.arctan2(ys - 70, xs - c)
    core.paint_ramp(img, ring_m, 0.5 - 0.4 * np.sin(ang + math.pi / 4),
                    GOLD[1:6], sharp=2)
    core.paint(img, (d <= 46) & (d > 45) & ~((ys < 50) & (np.abs(xs - c) < 22)),
               GOLD[0])
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        px, py = c + math.cos(a) * 48, 70 + math.sin(a) * 48
        if py < 50 and abs(px - c) < 24:
            continue
        core.paint(img, core.ellipse(xs, ys, px, py, 2.2), FIRE[4])
        core.paint(img, core.ellipse(xs, ys, px - 0.5, py - 0.5, 1), FIRE[6])
    # Nested teardrops, each smaller and lower: red, orange, amber, gold.
    layers = [(FIRE[1], 1.0), (FIRE[3], 0.8), (FIRE[5], 0.6), (FIRE[6], 0.42),
              (FIRE[7], 0.26)]
    for i, (col, k) in enumerate(layers):
        m = _teardrop(s, s, (c, 92), 84 * k, 22 * k, 0.12)
        if i < 2:
            # Side licks on the outer layers, curling outward.
            lick = _teardrop(s, s, (c - 15 * k - 4, 96), 50 * k, 11 * k, -0.5)
            lick_r = _teardrop(s, s, (c + 15 * k + 4, 96), 44 * k, 10 * k, 0.5)
            m |= lick | lick_r
        core.paint(img, m, col)
        if i == 0:
            core.paint(img, core.edge_of(m), FIRE[0])
    # A dark heart: the spirit's eyes, looking out from the core.
    for ex in (57, 67):
        core.paint(img, core.rect(s, s, ex, 84, ex + 3, 90), (60, 14, 16))
        core.paint(img, core.rect(s, s, ex + 2, 84, ex + 3, 85), WHITE)
    core.outline(img, OUTLINE)
    r = core.rng(SEED + 9)
    fire.sparks(img, r, 14, (20, 4, 108, 60), [FIRE[4], FIRE[5], FIRE[6]])
    return core.upscale(img, 2)


UI = {
    "panel": panel,
    "button_normal": lambda: button("normal"),
    "button_hover": lambda: button("hover"),
    "button_pressed": lambda: button("pressed"),
    "button_disabled": lambda: button("disabled"),
    "slider_track": slider_track,
    "slider_fill": slider_fill,
    "slider_handle": slider_handle,
    "healthbar_frame": healthbar_frame,
    "healthbar_fill": healthbar_fill,
    "tips_box": tips_box,
    "speech_bubble": speech_bubble,
    "speech_tail": speech_tail,
    "achievement_frame": achievement_frame,
    "stick_ring": stick_ring,
    "stick_handle": stick_handle,
    "stick_arrow": stick_arrow,
    "button_jump": lambda: round_button("jump"),
    "button_use": lambda: round_button("use"),
    "button_dash": lambda: round_button("dash"),
    "icon_settings": icon_settings,
    "icon_exit": icon_exit,
    "loading_bar_frame": loading_bar_frame,
    "loading_bar_fill": loading_bar_fill,
    "title_flame": title_flame,
}


def generate(out):
    files = []
    for name, fn in UI.items():
        path = f"{out}/Sprites/UI/{name}.png"
        core.save(fn(), path)
        files.append(path)
    return files
