"""Writing WAV and OGG files reproducibly, and reading OGG back to measure it.

WAV files come from the standard wave module (no timestamps or extra chunks).
OGG files are encoded by oggenc from raw PCM on stdin with a fixed stream
serial number and no comment tags, so the same samples give the same bytes.
"""

import os
import subprocess
import wave

import numpy as np

from .dsp import SR

OGGENC = "/usr/bin/oggenc"
OGGDEC = "/usr/bin/oggdec"


def to_pcm16(x):
    """float (n,) or (channels, n) in -1..1 to interleaved little-endian int16 bytes."""
    x = np.atleast_2d(np.asarray(x, dtype=np.float64))
    ints = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    return ints.T.copy().tobytes(), x.shape[0]


def write_wav(path, x):
    data, channels = to_pcm16(x)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)


def read_wav(path):
    with wave.open(path, "rb") as w:
        channels = w.getnchannels()
        raw = w.readframes(w.getnframes())
    x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32767.0
    return x.reshape(-1, channels).T


def write_ogg(path, x, quality=3.0, serial=1):
    data, channels = to_pcm16(x)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cmd = [OGGENC, "--quiet", "--raw", "--raw-bits=16", "--raw-chan=%d" % channels,
           "--raw-rate=%d" % SR, "--raw-endianness=0", "--quality=%g" % quality,
           "--serial=%d" % serial, "--output=" + path, "-"]
    subprocess.run(cmd, input=data, check=True)


def read_ogg(path):
    """Decode with oggdec, which writes a canonical 44-byte WAV header; returns (channels, n)."""
    out = subprocess.run([OGGDEC, "--quiet", "--output=-", path],
                         capture_output=True, check=True).stdout
    channels = int.from_bytes(out[22:24], "little")
    x = np.frombuffer(out[44:], dtype="<i2").astype(np.float64) / 32767.0
    return x.reshape(-1, channels).T
