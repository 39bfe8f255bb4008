"""Fire textures shared by the effects and the music: crackle, roar and flicker."""

import numpy as np

from . import filters
from .dsp import SR, TAU, ns, place, times, white


def wobble(n, rng, hz, circular=False):
    """Slow random control signal in -1..1 wandering at roughly `hz`."""
    x = filters.lowpass(rng.standard_normal(n), hz, order=2, circular=circular)
    return x / (np.max(np.abs(x)) + 1e-12)


def crackle(n, rng, rate=12.0, pitch=1.0, size=1.0, wrap=False, weights=None):
    """Embers popping: tiny resonant clicks of random pitch and heavy-tailed loudness.

    rate is pops per second on average; weights (optional, length n) makes pops
    likelier where it is high, e.g. to let a fire catch and grow.
    """
    out = np.zeros(n)
    count = rng.poisson(rate * n / SR)
    if weights is None:
        where = rng.integers(0, n, count)
    else:
        p = np.maximum(weights, 0.0)
        where = rng.choice(n, count, p=p / p.sum())
    for pos in np.sort(where):
        length = ns(rng.uniform(0.003, 0.014) * size)
        t = times(length)
        f = rng.uniform(900.0, 5500.0) * pitch
        tau = rng.uniform(0.0006, 0.0025) * size
        amp = min(rng.pareto(2.2) + 0.25, 2.0) * rng.choice([-1.0, 1.0])
        pop = (np.sin(TAU * f * t) * np.exp(-t / tau)
               + 0.6 * white(length, rng) * np.exp(-t / (tau * 0.5)))
        place(out, amp * pop, int(pos), wrap)
    return out


def roar(n, rng, circular=False, low=180.0, high=900.0):
    """Soft breathing body of a flame: band-limited noise with a slow flicker."""
    x = filters.apply(white(n, rng), filters.hp_curve(low, 1), filters.lp_curve(high, 2),
                      circular=circular)
    x /= np.sqrt(np.mean(x * x)) + 1e-12
    return x * (0.7 + 0.3 * wobble(n, rng, 3.0, circular))
