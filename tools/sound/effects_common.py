"""Small helpers shared by the sound effects."""

import numpy as np

from . import filters, space
from .dsp import fade, ns, place, rng_for


def room(x, name, rt60=0.5, wet=0.2, predelay=0.006, length=None, circular=False):
    """Put a mono effect in a small stone room; returns mono, trimmed to `length` seconds.

    With circular=True the room's tail wraps round (for loops) and the length is kept.
    """
    ir = space.room_ir(rng_for(name, "room"), rt60=rt60, predelay=predelay, stereo=False)
    verb = space.convolve(x, ir, circular=circular)[0]
    dry = np.zeros_like(verb)
    dry[:len(x)] = x
    y = dry + wet * verb
    if circular:
        return y
    n = ns(length) if length else len(y)
    y = y[:n] if len(y) >= n else np.concatenate([y, np.zeros(n - len(y))])
    return fade(y, 0.0005, min(0.08, n / 44100 * 0.25))


def mono(x):
    return x.mean(axis=0) if x.ndim == 2 else x


def sequence(n, parts):
    """Mix (start seconds, mono or stereo samples) pairs into a mono buffer of n samples."""
    out = np.zeros(n)
    for when, x in parts:
        place(out, mono(x), ns(when))
    return out


def delayed(x, seconds, n=None):
    """x preceded by `seconds` of silence, optionally cut or padded to n samples."""
    y = np.concatenate([np.zeros(ns(seconds)), x])
    if n is None:
        return y
    return y[:n] if len(y) >= n else np.concatenate([y, np.zeros(n - len(y))])


def dc_block(x, circular=False):
    return filters.highpass(x, 25.0, order=2, circular=circular)
