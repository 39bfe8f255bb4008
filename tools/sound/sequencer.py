"""A small step sequencer that turns text patterns into a seamless stereo loop.

Pattern text: bars are separated by "|" and the tokens of a bar share it
equally, so "C4 - E4 G4" is four quarter notes in 4/4 and a bar of eight tokens
is eighth notes. "." is a rest, "-" holds the previous note. A token may end in
">" (accent) or "~" (soft). Drum bars may be written without spaces, one
character per step: X accent, x hit, o medium, g ghost, "." rest.

What a token means depends on the track kind:
  notes  note names such as C4, F#3, Bb5, or several joined by "+" (E4+G4)
  arp    an index into the current chord's tones stacked upward from the
         track's floor note (0 the lowest chord tone at or above it, 1 the next ...)
  bass   a chord degree of the current chord: R (root, or the slash bass) at or
         above the floor, 3, 5, 7, 8 (octave), -5, -2, -1 (below the root),
         or a plain note name
  chord  any token plays the current chord voiced close above the track's floor
The floor note of a track is its `floor` pitch class in its `octave`.
  hit    any token triggers the voice (drums)
The chord progression is itself a pattern of chord symbols (Dm, Bb, Cmaj7, G/B).
"""

import re
from dataclasses import dataclass, field

import numpy as np

from . import filters, level, space
from .dsp import SR, midi_hz, rng_for

_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
_CHORD = re.compile(r"^([A-G][#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?$")
SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "dim": (0, 3, 6),
    "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14), "5": (0, 7), "m6": (0, 3, 7, 9),
}
_DRUM_CHARS = set("XxogG.-")
_DRUM_VEL = {"X": 1.0, "x": 0.8, "o": 0.6, "g": 0.35, "G": 0.35}


def pitch_class(name):
    return (_PC[name[0]] + {"": 0, "#": 1, "b": -1}[name[1:]]) % 12


def note(name):
    """Note name to MIDI number (C4 = 60)."""
    m = _NOTE.match(name)
    if not m:
        raise ValueError("bad note name %r" % name)
    return 12 * (int(m.group(3)) + 1) + _PC[m.group(1)] + {"": 0, "#": 1, "b": -1}[m.group(2)]


def chord(symbol):
    """Chord symbol to (root pitch class, intervals, bass pitch class)."""
    m = _CHORD.match(symbol)
    if not m or m.group(2) not in SHAPES:
        raise ValueError("bad chord %r" % symbol)
    root = pitch_class(m.group(1))
    bass = pitch_class(m.group(3)) if m.group(3) else root
    return root, SHAPES[m.group(2)], bass


@dataclass
class Step:
    beat: float
    length: float
    token: str
    vel: float


def parse(pattern, beats_per_bar=4):
    """Pattern text to a list of Steps (see the module notes); returns (steps, bars)."""
    steps = []
    bars = [b for b in pattern.split("|") if b.strip()]
    current = None
    for index, bar in enumerate(bars):
        text = bar.strip()
        tokens = list(text) if " " not in text and set(text) <= _DRUM_CHARS else text.split()
        size = beats_per_bar / len(tokens)
        for k, tok in enumerate(tokens):
            beat = index * beats_per_bar + k * size
            if tok == ".":
                current = None
            elif tok == "-":
                if current is not None:
                    current.length += size
            else:
                vel = _DRUM_VEL.get(tok, 0.8)
                if tok[-1] in ">~" and len(tok) > 1:
                    vel = 1.0 if tok[-1] == ">" else 0.5
                    tok = tok[:-1]
                current = Step(beat, size, tok, vel)
                steps.append(current)
    return steps, len(bars)


@dataclass
class Track:
    name: str
    voice: object
    kind: str = "notes"
    gain: float = 0.0          # dB
    pan: float = 0.0
    reverb: float = 0.2        # send level
    echo: float = 0.0          # send level
    octave: int = 4            # arp base octave, bass octave, chord floor octave
    floor: str = "C"           # chord voicings start at this pitch class of `octave`
    legato: float = 1.0        # fraction of the step a note is held
    humanize: float = 0.004    # timing spread in seconds
    vel_jitter: float = 0.08
    pitch: float = 0.0         # Hz handed to hit voices (toms, ticks)
    variants: int = 4          # distinct renders per drum hit
    cut: float = 0.0           # high-pass this track above cut Hz
    steps: list = field(default_factory=list)


class Song:
    """A loop of `bars` bars: chord progression, tracks and their parts, rendered in stereo."""

    def __init__(self, name, bpm, bars, beats_per_bar=4, swing=0.0, room=1.8, reverb=0.35,
                 echo_beats=0.75, echo_feedback=0.35):
        self.name, self.bpm, self.bars, self.bpb = name, bpm, bars, beats_per_bar
        self.swing, self.room, self.reverb_level = swing, room, reverb
        self.echo_beats, self.echo_feedback = echo_beats, echo_feedback
        self.tracks = {}
        self.chords = []
        self.beds = []
        # After render: track -> (RMS while playing relative to the mix, peak), in dB.
        self.stats = {}

    @property
    def beats(self):
        return self.bars * self.bpb

    @property
    def beat_seconds(self):
        return 60.0 / self.bpm

    @property
    def length(self):
        return int(round(self.beats * self.beat_seconds * SR))

    def progression(self, pattern):
        self.chords, count = parse(pattern, self.bpb)
        assert count == self.bars, "%s: progression has %d bars" % (self.name, count)

    def track(self, name, voice, **options):
        self.tracks[name] = Track(name, voice, **options)
        return self.tracks[name]

    def play(self, track, pattern, bar=0, until=None):
        """Place a pattern at `bar`, repeating it up to bar `until` if given."""
        steps, count = parse(pattern, self.bpb)
        end = bar + count if until is None else until
        start = bar
        while start < end:
            for s in steps:
                beat = s.beat + start * self.bpb
                if beat < end * self.bpb:
                    length = min(s.length, end * self.bpb - beat)
                    self.tracks[track].steps.append(Step(beat, length, s.token, s.vel))
            start += count

    def bed(self, samples, gain=0.0, reverb=0.0):
        """Add a ready-made texture exactly one loop long (mono or stereo)."""
        self.beds.append((samples, gain, reverb))

    # ------------------------------------------------------------ resolving tokens

    def chord_at(self, beat):
        current = self.chords[-1]
        for c in self.chords:
            if c.beat <= beat + 1e-9:
                current = c
        return chord(current.token)

    def _pitches(self, tr, s):
        if tr.kind == "hit":
            return [None]
        if tr.kind == "notes" or _NOTE.match(s.token):
            return [note(t) for t in s.token.split("+")]
        root, shape, bass = self.chord_at(s.beat)
        floor = 12 * (tr.octave + 1) + pitch_class(tr.floor)

        def above(pc):  # lowest note of this pitch class at or above the floor
            return floor + (pc - floor) % 12

        if tr.kind == "arp":
            ladder = sorted(above(root + i) + 12 * k for k in range(4) for i in shape if i < 12)
            return [ladder[int(s.token)]]
        if tr.kind == "bass":
            if s.token == "R":
                return [above(bass)]
            third = shape[1] if len(shape) > 2 else 4
            fifth = 7 if 7 in shape else shape[2] if len(shape) > 2 else 7
            seventh = shape[3] if len(shape) > 3 and shape[3] < 12 else 10
            offsets = {"3": third, "5": fifth, "7": seventh, "8": 12, "-5": -5, "-2": -2, "-1": -1}
            return [above(root) + offsets[s.token]]
        if tr.kind == "chord":
            return sorted(above(root + i) + (12 if i >= 12 else 0) for i in shape)
        raise ValueError("unknown track kind %r" % tr.kind)

    # ------------------------------------------------------------ rendering

    def _render_track(self, tr, cache):
        n = self.length
        buf = np.zeros((2, n))
        rng = rng_for(self.name, tr.name, "feel")
        spb = self.beat_seconds * SR
        for index, s in enumerate(sorted(tr.steps, key=lambda s: s.beat)):
            beat = s.beat
            if self.swing and abs((beat * 2.0) % 2.0 - 1.0) < 1e-6:
                beat += self.swing * 0.5
            for m in self._pitches(tr, s):
                start = int(round(beat * spb + rng.normal(0.0, tr.humanize) * SR))
                vel = s.vel * (1.0 + rng.uniform(-tr.vel_jitter, tr.vel_jitter))
                vel = round(float(np.clip(vel, 0.05, 1.0)), 2)
                dur = round(s.length * self.beat_seconds * tr.legato, 3)
                variant = index % tr.variants if m is None else 0
                key = (tr.voice.__name__, m, dur, vel, variant, tr.pitch)
                if key not in cache:
                    freq = midi_hz(m) if m is not None else tr.pitch
                    cache[key] = tr.voice(freq, dur, vel, rng_for(*key))
                x = cache[key]
                x = space.pan(x, tr.pan) if x.ndim == 1 else x * np.array(
                    [[min(1.0, 1.0 - tr.pan)], [min(1.0, 1.0 + tr.pan)]])
                space.place_stereo(buf, x, start, wrap=True)
        if tr.cut:
            buf = filters.highpass(buf, tr.cut, order=2, circular=True)
        return buf * 10.0 ** (tr.gain / 20.0)

    def render(self):
        """Mix every track, send to a shared room and echo, and return a (2, n) loop."""
        n = self.length
        cache = {}
        dry = np.zeros((2, n))
        verb_in = np.zeros(n)
        echo_in = np.zeros(n)
        for tr in self.tracks.values():
            buf = self._render_track(tr, cache)
            self.stats[tr.name] = (level.active_rms_db(buf), level.peak_db(buf))
            dry += buf
            mono = buf.mean(axis=0)
            verb_in += tr.reverb * mono
            echo_in += tr.echo * mono
        for samples, gain, send in self.beds:
            bed = space.to_stereo(samples) * 10.0 ** (gain / 20.0)
            dry += bed
            verb_in += send * bed.mean(axis=0)
        ir = space.room_ir(rng_for(self.name, "room"), rt60=self.room)
        wet = space.convolve(verb_in, ir, circular=True) * self.reverb_level
        echoes = space.echo(echo_in, self.echo_beats * self.beat_seconds, self.echo_feedback,
                            repeats=6, circular=True)
        mix = filters.highpass(dry + wet + echoes, 28.0, order=2, circular=True)
        whole = level.rms_db(mix)
        self.stats = {name: (active - whole, peak) for name, (active, peak) in self.stats.items()}
        return mix
