"""Final level: C minor, 152 BPM, climactic and driving. Octave-jumping saw
bass, a full kit with tom fills, brass stabs and swells, a running synth
arpeggio and a heroic lead that climbs in the last third."""

from .. import drums, instruments as inst
from ..sequencer import Song

CHORDS = """Cm | Ab | Eb | Bb | Cm | Ab | Fm | G | Ab | Bb | Gm | Cm | Ab | Bb | G | G |
            Fm | Cm | Ab | Eb | Fm | Cm | Db | G | Cm | Ab | Eb | Bb | Cm | Ab | Bb | G"""

VERSE = """
Eb5 - - - C5 - Eb5 - | F5 - - - D5 - Bb4 - | G5 - - - F5 - D5 - | Eb5 - - - C5 - - - |
Eb5 - - - Ab5 - G5 - | F5 - - - Bb5 - Ab5 - | G5 - - - - - F5 - | D5 - - - B4 - - - |
"""

CLIMB = """
C6 - - - Ab5 - F5 - | G5 - - - - - Eb5 G5 | Ab5 - - - C6 - Bb5 Ab5 | G5 - - - - - . . |
F5 - Ab5 - C6 - Db6 - | C6 - - - G5 - Eb5 - | F5 - - - Ab5 - Db6 - | B5 - - - - - D6 - |
"""

STABS = "X - . X - . X - | . . X - . . X . |"
TOM_FILL = "C3 . C3 . G2 . G2 G2 E2 E2 C2 C2 C2 C2 G1 G1 |"


def build():
    s = Song("scene4", bpm=152, bars=32, room=1.5, reverb=0.25, echo_beats=0.75,
             echo_feedback=0.3)
    s.progression(CHORDS)
    s.track("bass", inst.saw_bass, kind="bass", octave=1, floor="G", gain=-9.0, reverb=0.05,
            legato=0.8, humanize=0.002)
    s.track("kick", drums.kick, kind="hit", gain=-8.0, reverb=0.05, humanize=0.001)
    s.track("snare", drums.snare, kind="hit", gain=-6.0, reverb=0.3, humanize=0.002)
    s.track("hat", drums.hat, kind="hit", gain=-5.0, reverb=0.1, pan=0.3)
    s.track("openhat", drums.open_hat, kind="hit", gain=-10.0, reverb=0.15, pan=0.3)
    s.track("crash", drums.crash, kind="hit", gain=-9.0, reverb=0.3, pan=-0.3)
    s.track("tom", drums.tom, gain=-10.0, reverb=0.25, pan=-0.2, humanize=0.002)
    s.track("brass", inst.brass, kind="chord", octave=3, floor="G", gain=-14.0, reverb=0.35,
            legato=0.9)
    s.track("arp", inst.synth_pluck, kind="arp", octave=4, floor="C", gain=-13.0, reverb=0.2,
            echo=0.25, pan=-0.35, humanize=0.0)
    s.track("lead", inst.lead, gain=-5.0, reverb=0.35, echo=0.2, pan=0.1)

    s.play("bass", "R R 8 R R R 8 R |", 0, 32)
    s.play("kick", "X.....x.X.....x.|", 0, 16)
    s.play("kick", "X...X...X...X...|", 16, 32)
    s.play("snare", "....X.......X...|....X.......X...|....X.......X...|....X.......XgXX|", 0, 32)
    s.play("hat", "x.o.x.o.x.o.x.o.|", 0, 16)
    s.play("hat", "xgogxgogxgogxgog|", 16, 32)
    s.play("openhat", "..............x.|", 16, 32)
    s.play("crash", "X | . | . | . | . | . | . | . |", 0, 32)
    s.play("tom", ". | . | . | . | . | . | . | " + TOM_FILL, 0, 32)
    s.play("brass", STABS, 0, 8)
    s.play("brass", "X - - - - - - - |", 8, 24)
    s.play("brass", STABS, 24, 32)
    s.play("arp", "0 1 2 3 2 1 0 1 2 3 4 3 2 1 2 3 |", 0, 32)
    s.play("lead", VERSE, 8)
    s.play("lead", CLIMB, 16)
    return s
