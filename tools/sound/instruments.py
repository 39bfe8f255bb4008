"""Pitched voices for the music.

Every voice has the signature voice(freq, dur, vel, rng) -> samples: freq in
Hz, dur the held length in seconds, vel 0..1, rng a seeded generator. The
returned sound includes its own release tail and may be mono (n,) or
stereo (2, n). Voices fade to silence at their end.
"""

import numpy as np

from . import filters
from .dsp import (adsr, cents, fade, fm, ns, partials, perc, pulse, saw, sine, times,
                  triangle, vibrato, white)


def _finish(x, vel, tail=0.02):
    """Scale by velocity and fade the very start and the last `tail` seconds to silence."""
    return fade(x * vel, 0.001, tail)


def _fit(env, n):
    """Cut or zero-pad an envelope to n samples."""
    out = np.zeros(n)
    k = min(n, len(env))
    out[:k] = env[:k]
    return out


# ---------------------------------------------------------------- keys and mallets


def epiano(freq, dur, vel, rng):
    """Soft tine piano: FM with a brightness that follows how hard the key is struck."""
    n = ns(dur + 0.9)
    t = times(n)
    index = (0.5 + 1.6 * vel) * np.exp(-t / 0.35) + 0.2
    body = fm(freq, 1.0, index, n)
    tine = 0.06 * vel * fm(freq, 7.0, 0.8, n) * np.exp(-t / 0.04)
    decay = 1.6 * (261.0 / freq) ** 0.35
    env = perc(n, decay, 0.003) * _fit(adsr(dur, 0.001, 0.1, 1.0, 0.9), n)
    return _finish((body + tine) * env, vel)


def celesta(freq, dur, vel, rng):
    """Music-box bell: a strong fundamental, quickly fading upper partials and a tiny strike."""
    n = ns(min(dur + 1.6, 3.5))
    modes = [(1.0, 1.0, 1.4), (2.0, 0.3, 0.5), (3.0, 0.1, 0.25), (4.07, 0.16, 0.07),
            (6.9, 0.05, 0.03)]
    x = partials(freq, n, modes, rng)
    x += 0.04 * filters.highpass(white(n, rng), 3000) * perc(n, 0.004, 0.0005)
    return _finish(x * _fit(adsr(dur + 1.0, 0.002, 1.0, 1.0, 0.5), n), vel)


def marimba(freq, dur, vel, rng):
    """Wooden bar: fundamental plus the bar's characteristic 3.9x and 9.2x modes."""
    n = ns(min(dur + 1.2, 2.5))
    base = 0.55 * (440.0 / freq) ** 0.4
    modes = [(1.0, 1.0, base), (3.93, 0.32 * vel, 0.09), (9.2, 0.08 * vel, 0.025),
            (2.0, 0.05, base * 0.5)]
    x = partials(freq, n, modes, rng)
    knock = filters.bandpass(white(n, rng), freq * 2.5, 1.5) * perc(n, 0.006, 0.0005)
    return _finish(x + 0.3 * knock, vel, tail=0.3)


def pluck(freq, dur, vel, rng):
    """Harp-like string: additive harmonics with brighter ones dying first, slight stiffness."""
    n = ns(min(dur + 1.2, 3.0))
    tau = 1.6 * (220.0 / freq) ** 0.5
    modes = []
    for k in range(1, 26):
        amp = abs(np.sin(np.pi * k * 0.17)) / k ** 1.1
        stretch = k * np.sqrt(1.0 + 0.00008 * k * k)
        modes.append((stretch, amp, tau / (1.0 + 0.45 * (k - 1) * (1.2 - 0.4 * vel))))
    x = partials(freq, n, modes, rng)
    x *= _fit(adsr(dur + 0.3, 0.001, 1.0, 1.0, 0.6), n)
    return _finish(x * 0.9, vel)


def metal_mallet(freq, dur, vel, rng):
    """Struck steel plate: inharmonic FM with a bright attack, for the machine level."""
    n = ns(min(dur + 0.5, 1.6))
    t = times(n)
    x = fm(freq, 3.5, (1.2 + 2.0 * vel) * np.exp(-t / 0.08) + 0.3, n)
    x += 0.35 * sine(freq * 2.76, n) * np.exp(-t / 0.12)
    return _finish(x * perc(n, 0.35 * (660.0 / freq) ** 0.3, 0.001), vel)


def dark_bell(freq, dur, vel, rng):
    """Low, hollow bell with a sour inharmonic ratio; rings long."""
    n = ns(min(dur + 3.0, 5.0))
    t = times(n)
    x = fm(freq, 1.4, 2.2 * np.exp(-t / 0.6) + 0.4, n)
    x += 0.3 * sine(freq * 2.0, n) * np.exp(-t / 1.5)
    return _finish(x * perc(n, 1.8, 0.002), vel)


# ---------------------------------------------------------------- sustained voices


def warm_pad(freq, dur, vel, rng):
    """Slow detuned saws, dark and wide; the filter opens a little as the chord swells."""
    env = adsr(dur, min(0.9, dur * 0.4), 0.8, 0.85, 1.6)
    n = len(env)
    sides = []
    for detunes in ((-9.0, 4.0), (7.0, -3.0)):
        x = sum(saw(freq * cents(c), n, rng.random()) for c in detunes) * 0.5
        x += 0.45 * sine(freq * 0.5 * cents(detunes[0] * 0.3), n)
        sides.append(filters.bright_dark(x, min(freq * 5.0, 2600.0), min(freq * 2.2, 900.0), env))
    return _finish(np.array(sides) * env, vel)


def flute(freq, dur, vel, rng):
    """Breathy soft lead: near-sine tone, delayed vibrato, air noise and a small chiff."""
    env = adsr(dur, 0.09, 0.3, 0.8, 0.3)
    n = len(env)
    f = freq * vibrato(n, 5.0, 14.0, delay=0.35, rng=rng)
    tone = sine(f, n) + 0.22 * sine(2.0 * f, n) + 0.05 * sine(3.0 * f, n)
    air = filters.bandpass(white(n, rng), freq * 2.0, 1.2) * 0.14
    chiff = filters.bandpass(white(n, rng), freq * 4.0, 2.0) * perc(n, 0.03, 0.005) * 0.3
    return _finish((tone + air) * env + chiff, vel)


def strings(freq, dur, vel, rng, tremolo=0.0):
    """Bowed section: several detuned saws with vibrato; optional fast tremolo for tension."""
    env = adsr(dur, 0.25, 0.5, 0.9, 0.5)
    n = len(env)
    t = times(n)
    sides = []
    for side in range(2):
        x = np.zeros(n)
        for c in ((-8.0, 5.0), (6.0, -4.0))[side]:
            f = freq * cents(c) * vibrato(n, 5.3 + side * 0.4, 10.0, 0.2, rng)
            x += saw(f, n, rng.random())
        sides.append(filters.apply(x, filters.lp_curve(min(freq * 6.0, 3000.0)),
                                   filters.hp_curve(180.0)))
    amp = 1.0 - tremolo * 0.5 * (1.0 + np.sin(2.0 * np.pi * 7.5 * t))
    return _finish(np.array(sides) * env * amp * 0.5, vel)


def tremolo_strings(freq, dur, vel, rng):
    return strings(freq, dur, vel, rng, tremolo=0.7)


def brass(freq, dur, vel, rng):
    """Brass section: saws whose filter swells open on the attack, a hint of growl."""
    env = adsr(dur, 0.05, 0.4, 0.75, 0.25)
    n = len(env)
    t = times(n)
    swell = np.clip(t / 0.08, 0.0, 1.0) * (0.55 + 0.45 * np.exp(-t / 0.25)) * (0.6 + 0.4 * vel)
    sides = []
    for side in range(2):
        f = freq * vibrato(n, 5.0, 8.0, 0.3, rng)
        x = sum(saw(f * cents(c), n, rng.random()) for c in ((-6.0, 4.0), (5.0, -7.0))[side])
        x = filters.bright_dark(x, min(freq * 7.0, 5000.0), freq * 1.5, swell)
        sides.append(np.tanh(1.4 * x) * 0.8)
    return _finish(np.array(sides) * env, vel)


def reed_organ(freq, dur, vel, rng):
    """Pump organ: two slowly width-modulated pulses an octave apart, with a tremulant."""
    env = adsr(dur, 0.02, 0.2, 0.85, 0.12)
    n = len(env)
    t = times(n)
    width = 0.35 + 0.1 * np.sin(2.0 * np.pi * (0.7 * t + rng.random()))
    x = pulse(freq, n, width) + 0.45 * pulse(freq * 2.0 * cents(3.0), n, 0.5 - width * 0.5)
    x = filters.apply(x, filters.lp_curve(min(freq * 5.0, 3200.0)), filters.hp_curve(150.0))
    trem = 1.0 - 0.12 * (0.5 + 0.5 * np.sin(2.0 * np.pi * 5.5 * t))
    return _finish(x * env * trem * 0.5, vel)


def lead(freq, dur, vel, rng):
    """Singing saw lead with a little pulse underneath; vibrato grows on long notes."""
    env = adsr(dur, 0.012, 0.3, 0.8, 0.22)
    n = len(env)
    f = freq * vibrato(n, 5.6, 18.0, delay=0.25, rng=rng)
    x = saw(f * cents(-4.0), n) + saw(f * cents(4.0), n) + 0.3 * pulse(f * 0.5, n, 0.35)
    t = times(n)
    x = filters.bright_dark(x, min(freq * 10.0, 7000.0), min(freq * 5.0, 3500.0), np.exp(-t / 0.3))
    return _finish(np.tanh(1.2 * x) * env * 0.6, vel)


def drone(freq, dur, vel, rng):
    """Low, slowly breathing drone: the filter drifts open and shut over several seconds."""
    env = adsr(dur, min(2.0, dur * 0.3), 1.0, 1.0, 2.0)
    n = len(env)
    t = times(n)
    drift = 0.5 + 0.5 * np.sin(2.0 * np.pi * (0.09 * t + rng.random()))
    sides = []
    for c in (-5.0, 5.0):
        x = (saw(freq * cents(c), n, rng.random()) + 0.8 * sine(freq, n)
             + 0.3 * triangle(freq * 2.003, n))
        sides.append(filters.bright_dark(x, freq * 7.0, freq * 2.0, drift))
    return _finish(np.array(sides) * env * 0.6, vel)


# ---------------------------------------------------------------- basses


def round_bass(freq, dur, vel, rng):
    """Warm round bass: sine and soft triangle with a short thumb of pitch on the attack."""
    env = adsr(dur, 0.006, 0.35, 0.7, 0.09)
    n = len(env)
    t = times(n)
    f = freq * (1.0 + 0.03 * np.exp(-t / 0.02))
    x = sine(f, n) + 0.25 * triangle(f, n) + 0.08 * saw(f, n)
    x = filters.lowpass(x, min(freq * 5.0, 900.0))
    return _finish(x * env, vel)


def saw_bass(freq, dur, vel, rng):
    """Driving bass: saw and sub with a plucky filter envelope and light saturation."""
    env = adsr(dur, 0.004, 0.25, 0.75, 0.07)
    n = len(env)
    t = times(n)
    x = saw(freq, n) + 0.7 * sine(freq * 0.5, n) + 0.4 * pulse(freq * cents(7.0), n, 0.5)
    snap = np.exp(-t / 0.09) * (0.5 + 0.5 * vel)
    x = filters.bright_dark(x, min(freq * 14.0, 4500.0), freq * 2.5, snap)
    return _finish(np.tanh(1.6 * x) * env * 0.7, vel)


def pulse_bass(freq, dur, vel, rng):
    """Tight mechanical bass: narrow pulse, snappy filter, very short release."""
    env = adsr(dur, 0.003, 0.12, 0.6, 0.04)
    n = len(env)
    t = times(n)
    x = pulse(freq, n, 0.3) + 0.6 * sine(freq, n)
    x = filters.bright_dark(x, min(freq * 10.0, 3500.0), freq * 2.0, np.exp(-t / 0.05))
    return _finish(x * env * 0.8, vel)


def synth_pluck(freq, dur, vel, rng):
    """Short bright arpeggio pluck: two saws with a very fast filter close."""
    env = adsr(min(dur, 0.25), 0.002, 0.12, 0.3, 0.12)
    n = len(env)
    t = times(n)
    x = saw(freq * cents(-6.0), n) + saw(freq * cents(6.0), n)
    x = filters.bright_dark(x, min(freq * 10.0, 7000.0), freq * 1.5, np.exp(-t / 0.05))
    return _finish(x * env * 0.5, vel)
