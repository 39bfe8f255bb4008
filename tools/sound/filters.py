"""Filters.

Fixed filters run in the frequency domain: the signal's Fourier transform is multiplied
by a smooth analogue-style magnitude curve (zero phase). With circular=True the
signal is treated as one period of a loop, so the filter's ringing wraps round
and a looped sound stays seamless. Sweeping filters (whooshes, fizzles) use a
state-variable filter run sample by sample; they are kept for short effects.
"""

import numpy as np

from .dsp import SR

# ---------------------------------------------------------------- magnitude curves


def _ratio(f, fc):
    return np.maximum(f, 1e-3) / fc


def lp_curve(fc, order=2, q=None):
    """Butterworth low-pass of the given order, or a resonant 2-pole one when q is set."""
    def curve(f):
        x = _ratio(f, fc)
        if q is None:
            return 1.0 / np.sqrt(1.0 + x ** (2 * order))
        return 1.0 / np.sqrt((1.0 - x * x) ** 2 + (x / q) ** 2)
    return curve


def hp_curve(fc, order=2):
    def curve(f):
        x = _ratio(f, fc)
        return 1.0 / np.sqrt(1.0 + x ** (-2 * order))
    return curve


def bp_curve(fc, q=1.0):
    """Resonant band-pass with unit gain at fc."""
    def curve(f):
        x = _ratio(f, fc)
        return 1.0 / np.sqrt(1.0 + (q * (x - 1.0 / x)) ** 2)
    return curve


def shelf_curve(fc, gain_db, high=True):
    """Smooth shelf: gain_db above fc (or below it when high is False)."""
    g = 10.0 ** (gain_db / 20.0)

    def curve(f):
        x = _ratio(f, fc) ** 2
        w = x / (1.0 + x) if high else 1.0 / (1.0 + x)
        return 1.0 + (g - 1.0) * w
    return curve


def fast_size(n):
    """Smallest 2^a 3^b 5^c >= n: FFT lengths with large prime factors are very slow."""
    best = 1 << int(np.ceil(np.log2(max(n, 1))))
    p5 = 1
    while p5 < best:
        p35 = p5
        while p35 < best:
            m = p35
            while m < n:
                m *= 2
            best = min(best, m)
            p35 *= 3
        p5 *= 5
    return best


def apply(x, *curves, circular=False, pad=8192):
    """Filter x (..., n) by the product of the given magnitude curves.

    The zero-phase response rings a little both before and after each sample;
    padding (zeros, or the loop's own other end when circular) absorbs it.
    """
    x = np.asarray(x, dtype=np.float64)
    n = x.shape[-1]
    if circular:
        pad = min(max(pad, 32768), n)
        x = np.concatenate([x[..., n - pad:], x, x[..., :pad]], axis=-1)
    m = fast_size(x.shape[-1] + (0 if circular else pad))
    freq_domain = np.fft.rfft(x, m, axis=-1)
    f = np.fft.rfftfreq(m, 1.0 / SR)
    gain = np.ones_like(f)
    for c in curves:
        gain = gain * c(f)
    y = np.fft.irfft(freq_domain * gain, m, axis=-1)
    return y[..., pad:pad + n] if circular else y[..., :n]


def lowpass(x, fc, order=2, q=None, circular=False):
    return apply(x, lp_curve(fc, order, q), circular=circular)


def highpass(x, fc, order=2, circular=False):
    return apply(x, hp_curve(fc, order), circular=circular)


def bandpass(x, fc, q=1.0, circular=False):
    return apply(x, bp_curve(fc, q), circular=circular)


def bright_dark(x, f_bright, f_dark, amount, order=2):
    """Cheap filter envelope: crossfade a bright and a dark copy by amount (0..1 per sample)."""
    bright = lowpass(x, f_bright, order)
    dark = lowpass(x, f_dark, order)
    return dark + (bright - dark) * amount


# ---------------------------------------------------------------- sweeping filter


def svf(x, cutoff, q=0.707, mode="lp"):
    """Topology-preserving state-variable filter with a per-sample cutoff.

    mode is "lp", "bp" (unit peak gain) or "hp". Runs in Python, so use it
    only on effects of a second or two.
    """
    x = np.asarray(x, dtype=np.float64)
    n = len(x)
    fc = np.clip(np.broadcast_to(np.asarray(cutoff, dtype=np.float64), (n,)), 10.0, SR * 0.45)
    g = np.tan(np.pi * fc / SR)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    out = [0.0] * n
    ic1 = ic2 = 0.0
    want = {"lp": 0, "bp": 1, "hp": 2}[mode]
    for i, (xi, b1, b2, b3) in enumerate(zip(x.tolist(), a1.tolist(), a2.tolist(), a3.tolist())):
        v3 = xi - ic2
        v1 = b1 * ic1 + b2 * v3
        v2 = ic2 + b2 * ic1 + b3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if want == 0:
            out[i] = v2
        elif want == 1:
            out[i] = k * v1
        else:
            out[i] = xi - k * v1 - v2
    return np.array(out)
