"""Effects of the fire spirit itself: steps, jumps, landing, healing and dying."""

import numpy as np

from . import filters, textures
from .dsp import SR, expline, ns, perc, place, rng_for, sine, times, white
from .effects_common import dc_block, room


def _footstep(rng, weight, pitch):
    """One soft step on stone: a padded heel, a dull knock, a gritty scuff and a lighter toe."""
    n = ns(0.18)
    heel = sine(expline(n, 170.0 * pitch, 85.0 * pitch), n) * perc(n, 0.018, 0.003)
    knock = filters.bandpass(white(n, rng), 520.0 * pitch, 1.6) * perc(n, 0.014, 0.002)
    scuff = filters.apply(white(n, rng), filters.bp_curve(1700.0 * pitch, 0.8),
                          filters.lp_curve(5000.0)) * perc(n, 0.03, 0.007)
    grit = filters.highpass(textures.crackle(n, rng, rate=160.0, pitch=1.3, size=0.5), 1500.0)
    grit *= perc(n, 0.04, 0.005)
    toe = np.zeros(n)
    m = ns(0.05)
    tap = filters.bandpass(white(m, rng), 2300.0 * pitch, 1.2) * perc(m, 0.012, 0.002)
    place(toe, tap, ns(0.045))
    return weight * (0.35 * heel + 1.0 * knock + 0.6 * scuff + 0.05 * grit + 0.3 * toe)


def walk():
    """Two steps in half a second, built as a loop so it repeats without a seam."""
    rng = rng_for("walk")
    n = ns(0.5)
    out = np.zeros(n)
    place(out, _footstep(rng, 1.0, 1.0), ns(0.01), wrap=True)
    place(out, _footstep(rng, 0.82, 0.9), ns(0.26), wrap=True)
    out = filters.lowpass(out, 6000.0, circular=True)
    return dc_block(room(out, "walk", rt60=0.3, wet=0.12, circular=True), circular=True)


def jump():
    """A rising whoosh of air with a few embers snapping off the flame."""
    rng = rng_for("jump")
    n = ns(0.35)
    t = times(n)
    env = np.clip(t / 0.04, 0.0, 1.0) ** 1.5 * np.exp(-np.maximum(t - 0.04, 0.0) / 0.09)
    whoosh = filters.svf(white(n, rng), expline(n, 500.0, 2600.0), q=1.3, mode="bp") * env
    lift = sine(expline(n, 220.0, 560.0), n) * env * 0.12
    sparks = filters.highpass(textures.crackle(n, rng, rate=45.0, pitch=1.2), 1200.0)
    sparks *= np.exp(-t / 0.12)
    flame = filters.svf(white(n, rng), expline(n, 300.0, 900.0), q=0.7) * env * 0.35
    x = whoosh + lift + 0.18 * sparks + flame
    return room(x, "jump", rt60=0.4, wet=0.15, length=0.35)


def grounded():
    """Soft landing: a short low thud, a puff of air and a couple of tiny sparks."""
    rng = rng_for("grounded")
    n = ns(0.2)
    t = times(n)
    thud = sine(expline(n, 150.0, 60.0), n) * perc(n, 0.035, 0.002)
    body = filters.bandpass(white(n, rng), 300.0, 1.4) * perc(n, 0.03, 0.002)
    puff = filters.lowpass(white(n, rng), 1400.0) * perc(n, 0.035, 0.004)
    sparks = filters.highpass(textures.crackle(n, rng, rate=30.0, pitch=1.1), 1500.0)
    sparks *= np.exp(-t / 0.06)
    x = 0.3 * thud + 1.2 * body + 0.6 * puff + 0.08 * sparks
    return room(dc_block(x), "grounded", rt60=0.3, wet=0.1, length=0.2)


def dead():
    """The flame gutters out: flickering, sinking fizzle, a sighing fall and a last hiss."""
    rng = rng_for("dead")
    n = ns(1.5)
    t = times(n)
    # Flicker that stutters faster at first and slows down as the fire dies.
    stutter_rate = expline(n, 16.0, 4.0)
    stutter = 0.5 + 0.5 * np.sin(2.0 * np.pi * np.cumsum(stutter_rate) / SR)
    flicker = (0.35 + 0.65 * stutter ** 2) * (0.8 + 0.2 * textures.wobble(n, rng, 12.0))
    body_env = np.clip(t / 0.02, 0.0, 1.0) * np.exp(-t / 0.45)
    fizzle = filters.svf(white(n, rng), expline(n, 2200.0, 180.0), q=1.6, mode="bp")
    roar = filters.svf(white(n, rng), expline(n, 900.0, 120.0), q=0.7)
    sigh = sine(expline(n, 480.0, 70.0) * (1.0 + 0.02 * np.sin(2 * np.pi * 7.0 * t)), n)
    sigh_env = np.clip(t / 0.05, 0.0, 1.0) * np.exp(-t / 0.35)
    embers = textures.crackle(n, rng, rate=22.0, pitch=0.9, weights=np.exp(-t / 0.4))
    hiss_env = np.clip((t - 0.75) / 0.1, 0.0, 1.0) * np.exp(-np.maximum(t - 0.85, 0.0) / 0.2)
    hiss = filters.apply(white(n, rng), filters.hp_curve(3500.0, 2), filters.lp_curve(9000.0))
    x = ((1.2 * fizzle + 0.5 * roar) * flicker * body_env + 0.18 * sigh * sigh_env
         + 0.12 * filters.highpass(embers, 1000.0) + 0.22 * hiss * hiss_env)
    return room(x, "dead", rt60=0.9, wet=0.2, length=1.5)


def heal():
    """A warm soft breath of flame with a gently rising major glow."""
    rng = rng_for("heal")
    n = ns(0.85)
    t = times(n)
    swell = np.sin(np.pi * np.clip(t / 0.8, 0.0, 1.0)) ** 1.5
    breath = filters.svf(white(n, rng), 300.0 + 1200.0 * swell, q=0.8) * swell
    glide = 2.0 ** (0.08 * t / t[-1])
    glow = sum(a * sine(f * glide, n, rng.random()) for f, a in
               ((349.2, 1.0), (440.0, 0.7), (523.3, 0.6), (698.5, 0.35)))
    glow *= np.clip(t / 0.18, 0.0, 1.0) * np.exp(-t / 0.5) * (1.0 - t / t[-1])
    embers = filters.highpass(textures.crackle(n, rng, rate=10.0, pitch=0.8), 900.0) * swell
    x = 0.9 * breath + 0.22 * glow + 0.04 * embers
    return room(x, "heal", rt60=0.8, wet=0.25, length=0.85)
