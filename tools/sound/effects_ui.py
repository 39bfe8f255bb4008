"""Menu and reward sounds: clicks, hover ticks, pick-ups and the achievement fanfare."""

import numpy as np

from . import drums, filters, instruments
from .dsp import midi_hz, ns, perc, rng_for, sine, times, white
from .effects_common import room, sequence


def ui_click():
    """A small stone-and-wood button click."""
    rng = rng_for("ui_click")
    n = ns(0.09)
    tick = filters.highpass(white(n, rng), 2500.0) * perc(n, 0.0015, 0.0002)
    body = (sine(1250.0, n) + 0.3 * sine(2520.0, n)) * perc(n, 0.012, 0.0005)
    thock = sine(320.0, n) * perc(n, 0.018, 0.001)
    x = 0.6 * tick + 0.5 * body + 0.6 * thock
    return room(x, "ui_click", rt60=0.25, wet=0.08, length=0.09)


def ui_hover():
    """A very soft high tick."""
    rng = rng_for("ui_hover")
    n = ns(0.05)
    x = sine(3300.0, n) * perc(n, 0.005, 0.0008)
    x += 0.25 * filters.bandpass(white(n, rng), 5000.0, 1.5) * perc(n, 0.002, 0.0003)
    return room(x, "ui_hover", rt60=0.2, wet=0.06, length=0.05)


def pickup():
    """Bright two-note chime going up a fourth, with a little glitter."""
    rng = rng_for("pickup")
    n = ns(0.6)
    first = instruments.celesta(midi_hz(83), 0.06, 0.8, rng)
    second = instruments.celesta(midi_hz(88), 0.3, 1.0, rng)
    bell = instruments.metal_mallet(midi_hz(100), 0.1, 0.4, rng) * 0.25
    glitter = filters.highpass(white(n, rng), 6000.0) * perc(n, 0.05, 0.02) * 0.08
    x = sequence(n, [(0.0, first), (0.07, second), (0.07, bell), (0.06, glitter)])
    return room(x, "pickup", rt60=0.7, wet=0.25, length=0.6)


def achievement():
    """A short triumphant arpeggio up a major chord, landing on a bright held chord."""
    rng = rng_for("achievement")
    n = ns(1.4)
    notes = [72, 76, 79, 84]
    parts = []
    for k, m in enumerate(notes):
        parts.append((0.09 * k, instruments.brass(midi_hz(m), 0.12, 0.9, rng) * 0.9))
        parts.append((0.09 * k, instruments.celesta(midi_hz(m + 12), 0.1, 0.8, rng) * 0.5))
    land = 0.36
    for m in (72, 76, 79, 84):
        parts.append((land, instruments.brass(midi_hz(m), 0.55, 1.0, rng) * 0.25))
    parts.append((land, instruments.celesta(midi_hz(96), 0.4, 0.8, rng) * 0.3))
    parts.append((land, drums.taiko(90.0, 0.0, 0.7, rng) * 0.3))
    parts.append((land, drums.crash(0.0, 0.0, 0.35, rng) * 0.3))
    x = sequence(n, parts)
    t = times(n)
    x *= np.clip((1.4 - t) / 0.5, 0.0, 1.0)
    return room(x, "achievement", rt60=1.2, wet=0.3, length=1.4)
