"""Percussion voices, with the same signature as the pitched ones.

voice(freq, dur, vel, rng): most drums ignore freq and dur (toms and taiko
use freq as their pitch). Small random differences between hits come from rng,
which the sequencer seeds per hit, so repeated hits are alive but reproducible.
"""

import numpy as np

from . import filters
from .dsp import SR, TAU, expline, fade, fm, ns, perc, phase, pulse, sine, times, white

# Six detuned square waves: the classic recipe for a metallic cymbal core.
_METAL = (205.3, 304.4, 369.6, 522.7, 540.0, 800.0)


def _metal(n, scale, rng):
    return sum(pulse(f * scale, n, 0.5, rng.random()) for f in _METAL) / len(_METAL)


def _out(x, vel):
    """Scale by velocity; fade the last quarter (at most 50 ms) so a cut-off tail never clicks."""
    return fade(x * vel, 0.0005, min(0.05, x.shape[-1] / SR / 4.0))


def kick(freq, dur, vel, rng, soft=False):
    """Sine with a fast downward pitch sweep, a felt click and a little saturation."""
    n = ns(0.5 if not soft else 0.4)
    t = times(n)
    top, low = (120.0, 50.0) if soft else (160.0, 46.0)
    f = low + (top - low) * np.exp(-t / 0.03)
    body = np.sin(TAU * phase(f, n)) * perc(n, 0.2 if soft else 0.22, 0.001)
    click = filters.bandpass(white(n, rng), 2500.0, 0.8) * perc(n, 0.004, 0.0003)
    x = np.tanh(1.5 * body) / np.tanh(1.5) + click * (0.1 if soft else 0.3)
    return _out(x, vel)


def soft_kick(freq, dur, vel, rng):
    return kick(freq, dur, vel, rng, soft=True)


def snare(freq, dur, vel, rng):
    """Two damped drum-head tones and a burst of band-limited wire noise."""
    n = ns(0.35)
    t = times(n)
    head = sine(185.0 * (1 + 0.2 * np.exp(-t / 0.01)), n) + 0.5 * sine(330.0, n)
    head *= perc(n, 0.06, 0.001)
    wires = filters.apply(white(n, rng), filters.bp_curve(4000.0, 0.5), filters.hp_curve(1200.0))
    x = 0.6 * head + 1.1 * wires * perc(n, 0.11 + 0.04 * vel, 0.001)
    return _out(x, vel)


def rim(freq, dur, vel, rng):
    """Woody side-stick click."""
    n = ns(0.08)
    x = (sine(1700.0, n) * 0.6 + sine(820.0, n)) * perc(n, 0.012, 0.0003)
    x += filters.bandpass(white(n, rng), 3000.0, 2.0) * perc(n, 0.006, 0.0003)
    return _out(x, vel)


def hat(freq, dur, vel, rng, decay=0.035):
    n = ns(decay * 6.0 + 0.02)
    x = 0.7 * _metal(n, 1.0 + 0.01 * rng.random(), rng) + 0.5 * white(n, rng)
    x = filters.apply(x, filters.hp_curve(7000.0, 3), filters.shelf_curve(11000.0, -4.0))
    return _out(x * perc(n, decay, 0.0005), vel)


def open_hat(freq, dur, vel, rng):
    return hat(freq, dur, vel, rng, decay=0.22)


def shaker(freq, dur, vel, rng):
    """Seed shaker: noise with a soft attack, no metal."""
    n = ns(0.12)
    t = times(n)
    env = (1.0 - np.exp(-t / 0.008)) * np.exp(-t / 0.035)
    x = filters.apply(white(n, rng), filters.bp_curve(6500.0, 1.0), filters.hp_curve(3000.0))
    return _out(x * env / env.max(), vel)


def crash(freq, dur, vel, rng):
    n = ns(2.6)
    x = 0.6 * _metal(n, 1.37, rng) + 0.7 * white(n, rng)
    x = filters.apply(x, filters.hp_curve(3500.0, 2), filters.shelf_curve(9000.0, -3.0))
    return _out(x * perc(n, 0.8, 0.001), vel)


def tom(freq, dur, vel, rng):
    """Tuned tom (freq sets the pitch): a sagging tone and a short stick noise."""
    n = ns(0.6)
    t = times(n)
    f = freq * (1.0 + 0.5 * np.exp(-t / 0.04))
    body = np.sin(TAU * phase(f, n)) * perc(n, 0.25, 0.001)
    stick = filters.lowpass(white(n, rng), 2000.0) * perc(n, 0.01, 0.0005)
    return _out(np.tanh(1.3 * body) + 0.35 * stick, vel)


def taiko(freq, dur, vel, rng):
    """Big low drum: long low tone with a skin slap; freq around 60-90 Hz."""
    n = ns(1.4)
    t = times(n)
    f = freq * (1.0 + 0.35 * np.exp(-t / 0.06))
    body = np.sin(TAU * phase(f, n)) * perc(n, 0.5, 0.002)
    slap = filters.apply(white(n, rng), filters.bp_curve(600.0, 0.8)) * perc(n, 0.03, 0.001)
    return _out(np.tanh(1.6 * body) * 0.9 + 0.4 * slap, vel)


def heartbeat(freq, dur, vel, rng):
    """Muffled low thump for a tense pulse."""
    n = ns(0.4)
    t = times(n)
    f = 48.0 + 30.0 * np.exp(-t / 0.04)
    x = np.sin(TAU * phase(f, n)) * perc(n, 0.14, 0.006)
    return _out(filters.lowpass(x, 200.0), vel)


def clank(freq, dur, vel, rng):
    """Metal-on-metal strike (an anvil or a heavy gear tooth)."""
    n = ns(0.7)
    t = times(n)
    base = 520.0 * (1.0 + 0.03 * rng.standard_normal())
    x = fm(base, 1.41, 4.0 * np.exp(-t / 0.03) + 0.8, n) * perc(n, 0.16, 0.0005)
    x += 0.5 * sine(base * 2.31, n) * perc(n, 0.3, 0.0005)
    x += 0.4 * filters.bandpass(white(n, rng), 3500.0, 1.0) * perc(n, 0.01, 0.0003)
    return _out(filters.highpass(x, 250.0), vel)


def tick(freq, dur, vel, rng):
    """Clockwork tick; freq picks tick (high) or tock (low)."""
    n = ns(0.05)
    f = freq if freq else 2600.0
    x = sine(f, n) * perc(n, 0.006, 0.0002)
    x += filters.bandpass(white(n, rng), f * 1.3, 3.0) * perc(n, 0.004, 0.0002)
    return _out(x, vel)


def steam(freq, dur, vel, rng):
    """Hiss of a steam valve lasting about dur seconds."""
    n = ns(max(dur, 0.1) + 0.2)
    t = times(n)
    env = np.clip(t / 0.03, 0.0, 1.0) * np.exp(-t / max(dur, 0.1) * 1.5) * (1.0 - t / t[-1])
    x = filters.apply(white(n, rng), filters.hp_curve(2500.0, 2), filters.bp_curve(5500.0, 0.6))
    return _out(x * env, vel)


def piston(freq, dur, vel, rng):
    """Low chuff of a piston: a muffled noise push with a thud."""
    n = ns(0.3)
    push = filters.apply(white(n, rng), filters.bp_curve(350.0, 1.2)) * perc(n, 0.07, 0.01)
    thud = sine(expline(n, 90.0, 55.0), n) * perc(n, 0.08, 0.002)
    return _out(1.5 * push + thud, vel)


def riser(freq, dur, vel, rng):
    """Noise swelling upward over dur seconds, for leading into a new section."""
    n = ns(dur)
    t = times(n)
    env = (t / t[-1]) ** 2.5
    low = filters.bandpass(white(n, rng), 900.0, 0.7)
    high = filters.bandpass(white(n, rng), 5000.0, 0.7)
    x = low + (high - low) * (t / t[-1])
    return _out(x * env, vel)
