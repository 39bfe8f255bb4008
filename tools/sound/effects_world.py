"""Effects of the world: enemy shots, machines, springs, torches and burning wood."""

import numpy as np

from . import filters, space, textures
from .dsp import SR, TAU, expline, fm, ns, perc, phase, place, rng_for, sine, times, white
from .effects_common import dc_block, room


def finalbulletshot():
    """An enemy's magic bolt: a falling FM zap with a shimmering tail and a soft punch."""
    rng = rng_for("finalbulletshot")
    n = ns(0.4)
    t = times(n)
    pitch = expline(n, 1500.0, 260.0)
    zap = fm(pitch, 1.5, 3.5 * np.exp(-t / 0.08) + 0.5, n) * perc(n, 0.12, 0.002)
    shimmer = (sine(2100.0, n) + sine(2170.0, n)) * (0.5 + 0.5 * np.sin(TAU * 32.0 * t))
    shimmer *= perc(n, 0.1, 0.01) * 0.15
    punch = sine(expline(n, 200.0, 60.0), n) * perc(n, 0.04, 0.002) * 0.6
    burst = filters.bandpass(white(n, rng), 3000.0, 1.0) * perc(n, 0.02, 0.0005) * 0.5
    x = zap * 0.7 + shimmer + punch + burst
    x = x + 0.5 * space.echo(x, 0.075, 0.35, repeats=3, tone=3000.0, pingpong=False)[0][:n]
    return room(x, "finalbulletshot", rt60=0.6, wet=0.2, length=0.4)


def _creak(rng, n):
    """Rope and pulley creak: a stick-slip pulse train through wooden resonances."""
    t = times(n)
    rate = 95.0 + 45.0 * np.sin(np.pi * t / t[-1]) + 8.0 * textures.wobble(n, rng, 20.0)
    ph = np.cumsum(rate) / SR
    pulses = np.zeros(n)
    edges = np.nonzero(np.diff(np.floor(ph)) > 0)[0]
    pulses[edges] = rng.uniform(0.6, 1.0, len(edges))
    body = sum(filters.bandpass(pulses, f, q) * g for f, q, g in
               ((640.0, 6.0, 1.0), (1180.0, 7.0, 0.7), (2350.0, 5.0, 0.35)))
    body *= np.sin(np.pi * t / t[-1]) ** 2
    return body / np.max(np.abs(body))


def updownmachine():
    """One second of a lift machine: motor hum, ticking gear teeth and a creak; loops exactly.

    Every tone is a whole number of hertz and every event wraps round, so the
    second ends exactly where it began.
    """
    rng = rng_for("updownmachine")
    n = ns(1.0)
    t = times(n)
    hum = sum(sine(50.0 * k, n) / k ** (0.9 if k % 2 else 1.5) for k in range(1, 14))
    hum *= 1.0 + 0.2 * np.sin(TAU * 2.0 * t)
    whine = 0.08 * sine(400.0, n) * (1.0 + 0.5 * np.sin(TAU * 4.0 * t))
    rumble = filters.lowpass(white(n, rng), 180.0, circular=True) * 2.0
    out = 0.09 * hum + whine + 0.3 * rumble
    for k in range(8):
        m = ns(0.05)
        tick = (sine(3100.0 + 150.0 * (k % 2), m) * perc(m, 0.004, 0.0003)
                + filters.bandpass(white(m, rng), 2400.0, 2.0) * perc(m, 0.006, 0.0003))
        place(out, tick * (0.35 if k % 2 else 0.25), ns(k / 8.0), wrap=True)
    place(out, 0.3 * _creak(rng, ns(0.42)), ns(0.3), wrap=True)
    return dc_block(room(out, "updownmachine", rt60=0.5, wet=0.15, circular=True), circular=True)


def springboard():
    """A springy boing: a wobbling tone that settles upward, a coil twang and a thump."""
    rng = rng_for("springboard")
    n = ns(0.4)
    t = times(n)
    wobble = 1.0 + 0.3 * np.exp(-t / 0.1) * np.sin(TAU * 17.0 * t)
    rise = 1.0 + 0.35 * (1.0 - np.exp(-t / 0.12))
    f = 190.0 * wobble * rise
    ph = phase(f, n)
    tone = np.sin(TAU * ph) + 0.3 * np.sin(2.0 * TAU * ph) + 0.12 * np.sin(3.0 * TAU * ph)
    tone *= perc(n, 0.16, 0.003)
    twang = sum(a * sine(f * r, n) * np.exp(-t / d) for r, a, d in
                ((2.31, 0.25, 0.08), (3.93, 0.15, 0.05), (5.6, 0.08, 0.03)))
    thump = sine(expline(n, 110.0, 50.0), n) * perc(n, 0.03, 0.001)
    click = filters.bandpass(white(n, rng), 2500.0, 1.5) * perc(n, 0.004, 0.0003)
    x = 0.7 * tone + 1.5 * twang + 0.5 * thump + 0.3 * click
    return room(dc_block(x), "springboard", rt60=0.4, wet=0.12, length=0.4)


def torch_lit():
    """A torch igniting: a breathy fwoomp that opens and closes, then a settling crackle."""
    rng = rng_for("torch_lit")
    n = ns(0.9)
    t = times(n)
    rise = 180.0 * (3200.0 / 180.0) ** np.clip(t / 0.09, 0.0, 1.0)
    sweep = np.where(t < 0.09, rise, 350.0 + 2850.0 * np.exp(-(t - 0.09) / 0.18))
    env = np.clip(t / 0.05, 0.0, 1.0) ** 2 * np.exp(-np.maximum(t - 0.05, 0.0) / 0.22)
    fwoomp = filters.svf(white(n, rng), sweep, q=0.9) * env
    oomp = sine(expline(n, 110.0, 55.0), n) * np.clip(t / 0.03, 0.0, 1.0) * np.exp(-t / 0.16)
    flame = textures.roar(n, rng, low=150.0, high=1400.0) * np.clip((t - 0.05) / 0.1, 0.0, 1.0)
    flame *= np.exp(-t / 0.45)
    settle = np.exp(-((t - 0.35) / 0.25) ** 2)
    embers = filters.highpass(textures.crackle(n, rng, rate=28.0, weights=settle), 900.0)
    x = 1.3 * fwoomp + 0.3 * oomp + 0.2 * flame + 0.14 * embers
    return room(dc_block(x), "torch_lit", rt60=0.8, wet=0.2, length=0.9)


def burn():
    """Wood catching fire: pops that come faster and faster over a growing soft roar."""
    rng = rng_for("burn")
    n = ns(0.8)
    t = times(n)
    grow = np.clip(t / 0.5, 0.0, 1.0) ** 1.5
    pops = textures.crackle(n, rng, rate=60.0, weights=0.15 + grow)
    big = textures.crackle(n, rng, rate=6.0, pitch=0.5, size=2.5, weights=grow)
    flame = textures.roar(n, rng, low=120.0, high=1100.0) * (0.2 + 0.8 * grow)
    hiss = filters.highpass(white(n, rng), 4000.0) * grow * 0.05
    x = (0.35 * filters.highpass(pops, 700.0) + 0.3 * filters.highpass(big, 200.0)
         + 0.12 * flame + hiss)
    return room(x, "burn", rt60=0.6, wet=0.15, length=0.8)
