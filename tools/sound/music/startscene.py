"""Title: D minor, 80 BPM. Warm pad, soft tine-piano arpeggios, a music-box tune
that a breathy flute takes over, and a quiet hearth crackling in the background."""

from .. import instruments as inst, textures
from ..dsp import rng_for
from ..sequencer import Song

CHORDS = "Dm | Bb | F | C | Dm | Gm | Bb | A | Bb | F | Gm | Dm | Bb | C | Dm | A"

TUNE = """
D5 - - - E5 - F5 - | D5 - - - - - C5 Bb4 | C5 - - - A4 - - - | G4 - - - - - . . |
D5 - - - E5 - F5 - | G5 - - - F5 - E5 D5 | F5 - - - D5 - Bb4 - | C#5 - - - - - E5 - |
"""

ANSWER = """
F5 - - - - - E5 D5 | C5 - - - A4 - C5 - | Bb4 - - - D5 - G5 - | F5 - - - - - - - |
D5 - F5 - Bb5 - A5 G5 | A5 - - - G5 - E5 - | F5 - E5 - D5 - A4 - | C#5 - - - - - . . |
"""

# Music-box sparkles answering the flute, two octaves of chord tones.
SPARKLE = "2~ . . 1~ . . 3~ . | . . . . . . . . |"


def build():
    s = Song("startscene", bpm=80, bars=16, room=2.4, reverb=0.45, echo_beats=0.75,
             echo_feedback=0.4)
    s.progression(CHORDS)
    s.track("pad", inst.warm_pad, kind="chord", octave=3, floor="A", gain=-13.0, reverb=0.5,
            humanize=0.0)
    s.track("bass", inst.round_bass, kind="bass", octave=1, floor="G", gain=-11.0, reverb=0.15)
    s.track("arp", inst.epiano, kind="arp", octave=3, floor="D", gain=-11.0, reverb=0.4, echo=0.15,
            pan=-0.25, legato=1.6)
    s.track("tune", inst.celesta, gain=-6.0, reverb=0.5, echo=0.25, pan=0.15)
    s.track("flute", inst.flute, gain=-7.0, reverb=0.55, echo=0.2, pan=0.1, legato=0.95)
    s.track("sparkle", inst.celesta, kind="arp", octave=5, floor="F", gain=-10.0, reverb=0.6,
            echo=0.4, pan=0.45)

    s.play("pad", "X", 0, 16)
    s.play("bass", "R - - - - - - - |", 0, 8)
    s.play("bass", "R - - - - - 5 - |", 8, 16)
    s.play("arp", "0~ 2 3 4 5 4 3 2~ |", 0, 16)
    s.play("tune", TUNE, 0)
    s.play("flute", ANSWER, 8)
    s.play("sparkle", SPARKLE, 8, 16)

    rng = rng_for("startscene", "hearth")
    n = s.length
    hearth = textures.crackle(n, rng, rate=5.0, pitch=0.8, wrap=True) * 0.25
    hearth += textures.roar(n, rng, circular=True, low=120.0, high=600.0) * 0.05
    s.bed(hearth, gain=-16.0, reverb=0.1)
    return s
