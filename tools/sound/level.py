"""Loudness: measuring, normalising and a transparent look-ahead peak limiter.

Levels are in dBFS where a full-scale square wave reads 0 dB for both peak
and RMS (so a full-scale sine has an RMS of about -3 dBFS).
"""

import numpy as np

from .dsp import ns


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def undb(d):
    return 10.0 ** (d / 20.0)


def peak_db(x):
    return db(np.max(np.abs(x)))


def rms_db(x):
    return db(np.sqrt(np.mean(np.square(x))))


def active_rms_db(x, frame=0.05, floor_db=30.0):
    """A part's level while it plays: RMS over the frames within floor_db of the loudest."""
    m = np.atleast_2d(x).mean(axis=0)
    f = ns(frame)
    k = max(1, len(m) // f)
    frames = np.sqrt(np.mean(m[:k * f].reshape(k, f) ** 2, axis=1))
    on = frames >= frames.max() * undb(-floor_db)
    return db(np.sqrt(np.mean(frames[on] ** 2)))


def normalize_peak(x, target_db):
    return x * undb(target_db) / np.max(np.abs(x))


def normalize_rms(x, target_db):
    return x * undb(target_db - rms_db(x))


def _moving_min(x, w):
    """out[i] = min(x[i : i + w]) in linear time (van Herk / Gil-Werman blocks)."""
    n = len(x)
    blocks = -(-n // w) + 1
    xp = np.full(blocks * w, np.inf)
    xp[:n] = x
    xp = xp.reshape(blocks, w)
    pre = np.minimum.accumulate(xp, axis=1).ravel()
    suf = np.minimum.accumulate(xp[:, ::-1], axis=1)[:, ::-1].ravel()
    i = np.arange(n)
    return np.minimum(suf[i], pre[np.minimum(i + w - 1, blocks * w - 1)])


def _moving_mean(x, w):
    """out[i] = mean(x[i - w + 1 : i + 1]), with the first values averaging what exists."""
    c = np.cumsum(np.concatenate([[0.0], x]))
    i = np.arange(len(x))
    lo = np.maximum(i - w + 1, 0)
    return (c[i + 1] - c[lo]) / (i + 1 - lo)


def limiter_gain(x, ceiling_db, attack=0.004, hold=0.06, circular=False):
    """Gain curve that keeps |x| under the ceiling, ramping down ahead of each peak.

    The required gain is held for `hold` seconds around every peak and then
    smoothed twice over `attack` seconds; the look-ahead window is wide enough
    that the smoothed gain never exceeds what any sample needs.
    """
    amp = np.max(np.abs(np.atleast_2d(x)), axis=0)
    need = np.minimum(1.0, undb(ceiling_db) / np.maximum(amp, 1e-12))
    a, h = ns(attack), ns(hold)
    ahead, behind = 2 * a, h
    n = len(need)
    if circular:
        ext = np.concatenate([need[n - behind:], need, need[:ahead + 2 * a]])
    else:
        ext = np.concatenate([np.ones(behind), need, np.ones(ahead + 2 * a)])
    # held[j] is the least gain needed by samples j - behind .. j + ahead (ext starts
    # `behind` samples early), so smoothing it over 2 * attack samples ending at i
    # looks `ahead` samples forward and `hold` back from sample i, and never exceeds
    # the gain any of those samples needs.
    held = _moving_min(ext, behind + ahead + 1)
    smooth = _moving_mean(_moving_mean(held, a), a)
    return smooth[:n]


def limit(x, ceiling_db, circular=False, **kw):
    return x * limiter_gain(x, ceiling_db, circular=circular, **kw)


def master(x, rms_target_db, ceiling_db, circular=False, rounds=6):
    """Bring x to the target RMS while keeping its peaks below the ceiling."""
    y = normalize_rms(x, rms_target_db)
    for _ in range(rounds):
        y = limit(y, ceiling_db, circular=circular)
        y = normalize_rms(y, rms_target_db)
    y = limit(y, ceiling_db - 0.05, circular=circular)
    return y
