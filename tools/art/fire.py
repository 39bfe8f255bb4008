"""Flames, glows, sparks and smoke shared by every asset family."""

import math

import numpy as np

from . import core
from .palette import ASH, FIRE


def flame_field(w, h, base, height, radius, direction=(0.0, -1.0),
                phase=0.0, seed=1, wobble=0.35, tongues=0.45, fade=0.55,
                lean=0.0):
    """Intensity (0 outside, up to 1 in the core) of a teardrop flame.

    base is the centre of the round bottom, direction points from the base
    towards the tip. phase in [0, 1) scrolls the noise by exactly one period,
    so frames sampled at i / n loop without a seam.
    """
    xs, ys = core.grid(w, h)
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    px = xs - base[0]
    py = ys - base[1]
    along = px * dx + py * dy
    across = px * -dy + py * dx
    v = np.clip(along / height, 0, None)
    # The tip bends sideways, faster near the top.
    across = across - lean * height * v * v
    # Noise scrolls along the flame towards the tip.
    period = 4
    na = along / height * period - phase * period
    nc = across / max(radius, 1) * 0.9
    wob = core_noise(nc * 0.5, na, seed, period)
    across = across + (wob - 0.5) * 2 * wobble * radius * np.sqrt(v)
    taper = np.clip(1 - v, 0, 1) ** 0.85
    d_body = np.abs(across) / (radius * taper + 1e-3)
    d_bulb = np.hypot(along, across) / radius
    d = np.where(along < 0, d_bulb, d_body)
    inten = np.clip(1 - d, 0, None) * np.where(along < 0, 1.0,
                                              np.clip(1 - fade * v, 0, None))
    # Tongues bite into the outer part of the flame, leaving the core calm.
    lick = core_noise(nc * 1.3 + 7, na * 1.6, seed + 5, period)
    edge = np.clip(1 - inten * 1.6, 0, 1)
    inten = inten - tongues * lick * np.clip(v, 0, 1) ** 0.7 * (0.4 + edge)
    return np.clip(inten, 0, 1)


def core_noise(x, y, seed, period):
    return core.noise(x, y, seed, 64, period) * 0.65 + \
        core.noise(x * 2, y * 2, seed + 3, 128, period * 2) * 0.35


def paint_flame(img, inten, ramp=None, cutoff=0.02, sharp=4.0, alpha=255,
                levels=None):
    """Colour a flame intensity field with the fire ramp."""
    ramp = FIRE if ramp is None else ramp
    if levels is not None:
        ramp = ramp[:levels]
    mask = inten > cutoff
    v = np.clip((inten - cutoff) / (1 - cutoff), 0, 1)
    # Emphasise the outer bands so the flame reads as red rimmed.
    v = v ** 0.8
    core.paint_ramp(img, mask, v, ramp, sharp=sharp, alpha=alpha)
    return mask


def glow(img, cx, cy, radius, color, strength=0.5, levels=4, falloff=2.0,
         dither=False):
    """A soft round light behind everything, quantised to a few alpha steps."""
    h, w = img.shape[:2]
    xs, ys = core.grid(w, h)
    d = np.hypot(xs - cx, ys - cy) / radius
    a = np.clip(1 - d, 0, 1) ** falloff * strength
    layer = core.canvas(w, h)
    layer[:, :, :3] = core.rgba(color)[:3]
    layer[:, :, 3] = a * 255
    core.quantize_alpha(layer, levels, dither)
    out = core.over(layer, img)
    img[:] = out
    return img


def sparks(img, r, count, box, colors=None, sizes=(1,)):
    """Scatter single pixel embers in box = (x0, y0, x1, y1)."""
    colors = colors or [FIRE[4], FIRE[5], FIRE[6]]
    h, w = img.shape[:2]
    x0, y0, x1, y1 = box
    for _ in range(count):
        x = int(r.integers(x0, x1 + 1))
        y = int(r.integers(y0, y1 + 1))
        col = colors[int(r.integers(0, len(colors)))]
        s = sizes[int(r.integers(0, len(sizes)))]
        core.paint(img, core.rect(w, h, x, y, x + s - 1, y + s - 1), col)
    return img


def spark_at(img, x, y, color, size=1, halo=None):
    h, w = img.shape[:2]
    x, y = int(round(x)), int(round(y))
    if halo is not None:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if size == 1:
                core.paint(img, core.pixels(w, h, [(x + dx, y + dy)]), halo)
    core.paint(img, core.rect(w, h, x, y, x + size - 1, y + size - 1), color)


def smoke(img, cx, cy, radius, phase, seed, density=0.5, height=None,
          ramp=None):
    """Dithered wisps of smoke rising from (cx, cy)."""
    ramp = ramp or ASH[2:5]
    h, w = img.shape[:2]
    height = height or radius * 3
    xs, ys = core.grid(w, h)
    up = (cy - ys) / height
    spread = radius * (0.6 + up * 0.8)
    n = core.noise((xs - cx) / max(radius, 1) * 1.2 + 3,
                   (ys - cy) / max(radius, 1) + phase * 4, seed, 64, 4)
    d = np.abs(xs - cx - (n - 0.5) * radius * 2 * up) / np.maximum(spread, 1)
    body = (1 - d) * np.clip(1 - np.abs(up - 0.45) / 0.55, 0, 1)
    body = body * (0.6 + n) * density
    mask = (body > 0.25) & (body * 1.5 > core.bayer(w, h))
    v = np.clip(body, 0, 1)
    core.paint_ramp(img, mask, v, ramp, alpha=170)
    return img
