"""Room and placement: reverb, echoes and stereo panning.

Reverb convolves with a synthetic impulse response (decaying noise, darker as
it fades, preceded by a few early reflections). With circular=True both reverb
and echo treat the input as one period of a loop: tails that would ring past
the end are folded back onto the start, which is what makes music loops seamless.
"""

import numpy as np

from . import filters
from .dsp import ns, place, times


def room_ir(rng, rt60=1.6, predelay=0.015, stereo=True, damping=(1.0, 0.7, 0.35), early=10):
    """Impulse response of a dark stone room: low, mid and high bands decay at their own rates."""
    n = ns(rt60 * 1.25)
    t = times(n)
    chans = []
    for _ in range(2 if stereo else 1):
        noise = rng.standard_normal(n)
        low = filters.lowpass(noise, 450, order=2)
        high = filters.highpass(noise, 3500, order=2)
        mid = noise - low - high
        ir = np.zeros(n)
        for band, mult in zip((low, mid, high), damping):
            ir += band * 10.0 ** (-3.0 * t / (rt60 * mult))
        ir *= 1.0 - np.exp(-t / 0.006)
        for _ in range(early):
            when = rng.uniform(0.003, 0.05)
            ir[ns(when)] += 4.0 * np.exp(-when / 0.03) * rng.choice([-1.0, 1.0])
        ir = np.concatenate([np.zeros(ns(predelay)), ir])
        chans.append(ir / np.sqrt(np.sum(ir * ir)))
    return np.array(chans)


def convolve(x, ir, circular=False):
    """Mono x convolved with a (channels, m) response; returns (channels, length).

    With circular=True the result keeps x's length and the tail wraps to the start.
    """
    x = np.asarray(x, dtype=np.float64)
    n = len(x)
    m = ir.shape[-1]
    size = n + m - 1
    fft_size = filters.fast_size(size)
    freq_domain = np.fft.rfft(x, fft_size)
    out = np.fft.irfft(np.fft.rfft(ir, fft_size, axis=-1) * freq_domain, fft_size, axis=-1)[..., :size]
    if not circular:
        return out
    looped = out[..., :n].copy()
    tail = out[..., n:]
    while tail.shape[-1]:
        k = min(n, tail.shape[-1])
        looped[..., :k] += tail[..., :k]
        tail = tail[..., k:]
    return looped


def _shift(x, d, circular, total):
    if circular:
        return np.roll(x, d)
    out = np.zeros(total)
    out[d:d + len(x)] = x[:total - d]
    return out


def echo(x, delay, feedback=0.4, repeats=5, tone=2500.0, pingpong=True, circular=False):
    """Stereo echo of a mono signal: each repeat quieter and darker, alternating sides."""
    x = np.asarray(x, dtype=np.float64)
    d = ns(delay)
    total = len(x) if circular else len(x) + d * repeats
    out = np.zeros((2, total))
    tap = x
    for k in range(1, repeats + 1):
        tap = filters.lowpass(tap, tone, order=1, circular=circular) * feedback
        shifted = _shift(tap, d * k, circular, total)
        if pingpong:
            out[(k + 1) % 2] += shifted
        else:
            out += shifted
    return out


def pan(x, position):
    """Equal-power pan of mono x; position -1 (left) .. 1 (right); centre keeps unit gain."""
    theta = (np.clip(position, -1.0, 1.0) + 1.0) * np.pi / 4.0
    return np.sqrt(2.0) * np.array([np.cos(theta) * x, np.sin(theta) * x])


def to_stereo(x, position=0.0):
    x = np.asarray(x)
    return pan(x, position) if x.ndim == 1 else x


def place_stereo(buf, x, start, wrap):
    """Add mono or stereo x into a stereo buffer."""
    return place(buf, to_stereo(x), start, wrap)
