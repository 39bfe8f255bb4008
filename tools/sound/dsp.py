"""Oscillators, envelopes and noise: the raw material every sound is built from.

All signals are float64 numpy arrays at SR samples per second, nominally in
-1..1. Frequencies may be a constant or one value per sample (for glides and
vibrato). Randomness always comes from a generator made by rng_for(), whose
seed is derived from a readable key, so every run produces the same samples.
"""

import zlib

import numpy as np

SR = 44100
TAU = 2.0 * np.pi


def ns(seconds):
    """Seconds to a whole number of samples (at least one)."""
    return max(1, int(round(seconds * SR)))


def times(n):
    return np.arange(n) / SR


def rng_for(*key):
    """A random generator whose seed is a stable hash of the key (never Python's hash())."""
    return np.random.default_rng(zlib.crc32(repr(key).encode("utf-8")))


def cents(c):
    return 2.0 ** (c / 1200.0)


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------- oscillators


def _per_sample(value, n):
    return np.broadcast_to(np.asarray(value, dtype=np.float64), (n,))


def phase(freq, n, start=0.0):
    """Running phase in cycles (unwrapped) for a constant or per-sample frequency."""
    f = _per_sample(freq, n)
    ph = np.empty(n)
    ph[0] = 0.0
    np.cumsum(f[:-1] / SR, out=ph[1:])
    return ph + start


def sine(freq, n, start=0.0):
    return np.sin(TAU * phase(freq, n, start))


def _blep(t, dt):
    """Polynomial band-limited step correction around each wrap of a 0..1 ramp."""
    out = np.zeros_like(t)
    lo = t < dt
    x = t[lo] / dt[lo]
    out[lo] = x + x - x * x - 1.0
    hi = t > 1.0 - dt
    x = (t[hi] - 1.0) / dt[hi]
    out[hi] = x * x + x + x + 1.0
    return out


def _ramp(freq, n, start):
    ph = phase(freq, n, start)
    dt = np.minimum(np.abs(_per_sample(freq, n)) / SR, 0.5)
    return ph, dt


def saw(freq, n, start=0.0):
    """Band-limited rising sawtooth."""
    ph, dt = _ramp(freq, n, start)
    t = ph % 1.0
    return 2.0 * t - 1.0 - _blep(t, dt)


def pulse(freq, n, width=0.5, start=0.0):
    """Band-limited pulse built from two saws; width may vary per sample (PWM)."""
    ph, dt = _ramp(freq, n, start)
    t1 = ph % 1.0
    t2 = (ph + _per_sample(width, n)) % 1.0
    return (2.0 * t1 - _blep(t1, dt)) - (2.0 * t2 - _blep(t2, dt))


def triangle(freq, n, start=0.0):
    t = phase(freq, n, start + 0.25) % 1.0
    return 1.0 - 4.0 * np.abs(t - 0.5)


def fm(carrier, ratio, index, n, start=0.0, feedback=0.0):
    """Two-operator FM: a sine carrier whose phase is bent by a sine modulator.

    index (modulation depth in radians) may be an envelope; feedback adds a
    little of the modulator's own second harmonic for a rougher edge.
    """
    fmod = _per_sample(carrier, n) * ratio
    mph = phase(fmod, n)
    mod = np.sin(TAU * mph) + feedback * np.sin(2.0 * TAU * mph)
    return np.sin(TAU * phase(carrier, n, start) + _per_sample(index, n) * mod)


def partials(freq, n, modes, start_rng=None):
    """Additive tone: modes is a list of (ratio, amplitude, decay seconds) tuples, one per mode.

    Each partial decays on its own, which gives plucked, struck and bell-like
    sounds their natural darkening without a time-varying filter.
    """
    t = times(n)
    out = np.zeros(n)
    f = _per_sample(freq, n)
    for ratio, amp, decay in modes:
        if np.max(f) * ratio >= SR * 0.45:
            continue
        start = start_rng.random() if start_rng is not None else 0.0
        out += amp * np.exp(-t / decay) * sine(f * ratio, n, start)
    return out


# ---------------------------------------------------------------- envelopes


def adsr(gate, a=0.01, d=0.1, s=0.7, r=0.2):
    """Gate of `gate` seconds followed by a release of `r` seconds; returns the full envelope."""
    ng, nr = ns(gate), ns(r)
    t = times(ng)
    a = max(a, 1.0 / SR)
    att = np.clip(t / a, 0.0, 1.0)
    att = np.sin(att * np.pi / 2.0) ** 2
    dec = s + (1.0 - s) * np.exp(-np.maximum(t - a, 0.0) / max(d, 1e-4))
    env = np.where(t < a, att, dec)
    x = np.arange(1, nr + 1) / nr
    rel = env[-1] * np.exp(-5.0 * x) * (1.0 - x)
    return np.concatenate([env, rel])


def perc(n, decay, attack=0.002):
    """Struck envelope: a short smooth rise and an exponential fall reaching zero at n."""
    t = times(n)
    rise = np.clip(t / max(attack, 1.0 / SR), 0.0, 1.0)
    tail = np.linspace(1.0, 0.0, n) ** 0.5
    return rise * np.exp(-t / decay) * tail


def expline(n, a, b):
    """Geometric glide from a to b (both positive), natural for pitch and cutoff."""
    return a * (b / a) ** np.linspace(0.0, 1.0, n)


def fade(x, fade_in=0.002, fade_out=0.01):
    """Short raised-cosine fades so a sound never starts or stops with a click."""
    x = np.array(x, dtype=np.float64)
    n = x.shape[-1]
    k_in, k_out = min(ns(fade_in), n), min(ns(fade_out), n)
    x[..., :k_in] *= 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, k_in))
    x[..., n - k_out:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, k_out))
    return x


def vibrato(n, rate, depth_cents, delay=0.0, rng=None):
    """Per-sample frequency multiplier with a vibrato that fades in after `delay`."""
    t = times(n)
    start = rng.random() if rng is not None else 0.0
    onset = np.clip((t - delay) / 0.4, 0.0, 1.0) if delay > 0 else 1.0
    return cents(depth_cents * onset * np.sin(TAU * (rate * t + start)))


# ---------------------------------------------------------------- noise


def white(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def place(buf, x, start, wrap=False):
    """Add x into buf at sample `start`.

    With wrap, whatever runs past the end re-enters at the start (loops).
    """
    n = buf.shape[-1]
    length = x.shape[-1]
    if not wrap:
        skip = max(0, -start)
        start = max(0, start)
        take = min(n - start, length - skip)
        if take > 0:
            buf[..., start:start + take] += x[..., skip:skip + take]
        return buf
    start %= n
    pos = 0
    while pos < length:
        take = min(n - start, length - pos)
        buf[..., start:start + take] += x[..., pos:pos + take]
        pos += take
        start = 0
    return buf
