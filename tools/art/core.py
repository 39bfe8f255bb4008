"""Shared drawing helpers for the procedural art.

Canvases are float32 numpy arrays of shape (h, w, 4) holding straight
(non-premultiplied) RGBA in 0..255. Every random choice goes through a
seeded generator, so a run always produces the same pixels.
"""

import os

import numpy as np
from PIL import Image, ImageDraw

# ---------------------------------------------------------------- canvases


def canvas(w, h, color=None):
    img = np.zeros((h, w, 4), np.float32)
    if color is not None:
        img[:, :] = rgba(color)
    return img


def rgba(color, alpha=None):
    """Accept (r, g, b) or (r, g, b, a); return a float RGBA vector."""
    c = list(color)
    if len(c) == 3:
        c.append(255)
    if alpha is not None:
        c[3] = alpha
    return np.array(c, np.float32)


def grid(w, h):
    """Pixel-centre coordinates, so a shape centred on w/2 is symmetric."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    return xs + 0.5, ys + 0.5


def rng(seed):
    return np.random.default_rng(seed)


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = np.clip(np.rint(img), 0, 255).astype(np.uint8)
    # Fully transparent pixels carry no colour, which keeps files small and
    # stable.
    data[data[:, :, 3] == 0] = 0
    Image.fromarray(data, "RGBA").save(path, format="PNG", optimize=False,
                                       compress_level=9)


def upscale(img, k):
    return np.repeat(np.repeat(img, k, axis=0), k, axis=1)


def mirror_x(img):
    return img[:, ::-1].copy()


def alpha_mask(img, threshold=0):
    return img[:, :, 3] > threshold


# ---------------------------------------------------------------- painting


def paint(img, mask, color, alpha=None):
    """Paint colour where mask is true. Opaque colours replace, others blend."""
    c = rgba(color, alpha)
    if c[3] >= 255:
        img[mask] = c
    else:
        a = np.zeros(img.shape[:2], np.float32)
        a[mask] = c[3] / 255.0
        blend(img, a, c)
    return img


def blend(img, amount, color):
    """Alpha-over a flat colour with a per-pixel coverage in 0..1."""
    c = rgba(color)
    a_src = np.clip(amount, 0, 1) * (c[3] / 255.0)
    a_dst = img[:, :, 3] / 255.0
    a_out = a_src + a_dst * (1 - a_src)
    safe = np.where(a_out > 0, a_out, 1)
    for ch in range(3):
        img[:, :, ch] = (c[ch] * a_src + img[:, :, ch] * a_dst *
                         (1 - a_src)) / safe
    img[:, :, 3] = a_out * 255
    return img


def over(dst, src, x=0, y=0):
    """Composite src onto dst with its top-left corner at (x, y)."""
    h, w = src.shape[:2]
    H, W = dst.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, W), min(y + h, H)
    if x0 >= x1 or y0 >= y1:
        return dst
    s = src[y0 - y:y1 - y, x0 - x:x1 - x]
    d = dst[y0:y1, x0:x1]
    a_s = s[:, :, 3:4] / 255.0
    a_d = d[:, :, 3:4] / 255.0
    a_o = a_s + a_d * (1 - a_s)
    safe = np.where(a_o > 0, a_o, 1)
    rgb = (s[:, :, :3] * a_s + d[:, :, :3] * a_d * (1 - a_s)) / safe
    d[:, :, :3] = rgb
    d[:, :, 3:4] = a_o * 255
    return dst


def add_light(img, amount, color):
    """Brighten existing opaque pixels towards a colour (firelight)."""
    c = rgba(color)[:3]
    a = np.clip(amount, 0, 1)[:, :, None]
    img[:, :, :3] = img[:, :, :3] * (1 - a) + np.maximum(img[:, :, :3], c) * a
    return img


def quantize_alpha(img, levels=4, dither=True):
    """Snap soft alpha to a few steps so glows stay pixel-crisp."""
    h, w = img.shape[:2]
    a = img[:, :, 3] / 255.0
    t = a * levels
    if dither:
        q = np.floor(t) + ((t - np.floor(t)) > bayer(w, h))
    else:
        q = np.rint(t)
    img[:, :, 3] = np.clip(q / levels, 0, 1) * 255
    return img


# ---------------------------------------------------------------- shapes


def ellipse(xs, ys, cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return ((xs - cx) / rx) ** 2 + ((ys - cy) / ry) ** 2 <= 1.0


def ring(xs, ys, cx, cy, r_out, r_in):
    d = np.hypot(xs - cx, ys - cy)
    return (d <= r_out) & (d > r_in)


def rect(w, h, x0, y0, x1, y1):
    """Mask of the inclusive pixel rectangle [x0..x1] x [y0..y1]."""
    m = np.zeros((h, w), bool)
    m[max(y0, 0):max(y1 + 1, 0), max(x0, 0):max(x1 + 1, 0)] = True
    return m


def polygon(w, h, pts):
    im = Image.new("L", (w, h), 0)
    ImageDraw.Draw(im).polygon([tuple(map(float, p)) for p in pts], fill=1)
    return np.array(im, bool)


def lines(w, h, pts, width=1):
    im = Image.new("L", (w, h), 0)
    ImageDraw.Draw(im).line([tuple(map(float, p)) for p in pts], fill=1,
                            width=width)
    return np.array(im, bool)


def pixels(w, h, pts):
    m = np.zeros((h, w), bool)
    for x, y in pts:
        x, y = int(x), int(y)
        if 0 <= x < w and 0 <= y < h:
            m[y, x] = True
    return m


def dilate(mask, diagonal=False, wrap=False):
    out = mask.copy()
    shifts = [(0, 1), (0, -1), (1, 0), (-1, 0)]
    if diagonal:
        shifts += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for dy, dx in shifts:
        out |= shift(mask, dx, dy, wrap)
    return out


def erode(mask, diagonal=False, wrap=False):
    return ~dilate(~mask, diagonal, wrap)


def shift(mask, dx, dy, wrap=False):
    """Move a 2-D array by (dx, dy); vacated cells become zero/False."""
    if wrap:
        return np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
    out = np.zeros_like(mask)
    h, w = mask.shape[:2]
    ys = slice(max(dy, 0), h + min(dy, 0))
    yd = slice(max(-dy, 0), h + min(-dy, 0))
    xs = slice(max(dx, 0), w + min(dx, 0))
    xd = slice(max(-dx, 0), w + min(-dx, 0))
    out[ys, xs] = mask[yd, xd]
    return out


def outline(img, color, diagonal=False, wrap=False):
    """Draw a one-pixel outline around everything opaque."""
    m = alpha_mask(img, 8)
    ring_m = dilate(m, diagonal, wrap) & ~m
    paint(img, ring_m, color)
    return img


def edge_of(mask, diagonal=False, wrap=False):
    """Pixels of mask that touch the outside."""
    return mask & ~erode(mask, diagonal, wrap)


def top_edge(mask, wrap=False):
    """Pixels of mask with empty space directly above them."""
    return mask & ~shift(mask, 0, 1, wrap)


def bottom_edge(mask, wrap=False):
    return mask & ~shift(mask, 0, -1, wrap)


def left_edge(mask, wrap=False):
    return mask & ~shift(mask, 1, 0, wrap)


def right_edge(mask, wrap=False):
    return mask & ~shift(mask, -1, 0, wrap)


# ---------------------------------------------------------------- dithering

_BAYER4 = np.array([[0, 8, 2, 10],
                    [12, 4, 14, 6],
                    [3, 11, 1, 9],
                    [15, 7, 13, 5]], np.float32)


def bayer(w, h, ox=0, oy=0):
    """Ordered-dither thresholds in (0, 1), tiled to size."""
    t = (_BAYER4 + 0.5) / 16.0
    t = np.roll(np.roll(t, oy, axis=0), ox, axis=1)
    reps = (h // 4 + 1, w // 4 + 1)
    return np.tile(t, reps)[:h, :w]


def ramp_index(v, n, sharp=1.0, ox=0, oy=0):
    """Map v in 0..1 to 0..n-1 with ordered dithering between levels.

    sharp > 1 narrows the dithered band between two levels, giving cleaner
    posterised bands.
    """
    h, w = v.shape
    t = np.clip(v, 0, 1) * (n - 1)
    base = np.floor(t)
    frac = t - base
    frac = np.clip((frac - 0.5) * sharp + 0.5, 0, 1)
    idx = base + (frac > bayer(w, h, ox, oy))
    return np.clip(idx, 0, n - 1).astype(np.int32)


def paint_ramp(img, mask, v, ramp, sharp=1.0, alpha=255, ox=0, oy=0):
    """Shade masked pixels with a colour ramp indexed by v (dark..light)."""
    idx = ramp_index(v, len(ramp), sharp, ox, oy)
    for i, col in enumerate(ramp):
        paint(img, mask & (idx == i), col, alpha)
    return img


def lerp_color(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(float(x) for x in a + (b - a) * t)


# ---------------------------------------------------------------- noise


def _lattice(seed, px, py):
    return rng(seed).random((py, px)).astype(np.float32)


def noise(xs, ys, seed, px=64, py=64):
    """Smooth value noise in lattice units, periodic with (px, py) cells."""
    table = _lattice(seed, px, py)
    x0 = np.floor(xs).astype(np.int64)
    y0 = np.floor(ys).astype(np.int64)
    fx = xs - x0
    fy = ys - y0
    fx = fx * fx * (3 - 2 * fx)
    fy = fy * fy * (3 - 2 * fy)
    x0m, x1m = x0 % px, (x0 + 1) % px
    y0m, y1m = y0 % py, (y0 + 1) % py
    a = table[y0m, x0m]
    b = table[y0m, x1m]
    c = table[y1m, x0m]
    d = table[y1m, x1m]
    top = a + (b - a) * fx
    bot = c + (d - c) * fx
    return top + (bot - top) * fy


def fbm(xs, ys, seed, px=8, py=8, octaves=4, gain=0.5):
    """Fractal value noise; periods double with each octave so it still wraps."""
    total = np.zeros_like(xs, dtype=np.float32)
    amp, norm, f = 1.0, 0.0, 1
    for o in range(octaves):
        total += amp * noise(xs * f, ys * f, seed + 101 * o, px * f, py * f)
        norm += amp
        amp *= gain
        f *= 2
    return total / norm


def tile_noise(w, h, cells, seed, octaves=4, gain=0.5):
    """fbm over a w x h image that wraps on both axes."""
    xs, ys = grid(w, h)
    cx = cells
    cy = max(1, int(round(cells * h / w)))
    return fbm(xs / w * cx, ys / h * cy, seed, cx, cy, octaves, gain)
