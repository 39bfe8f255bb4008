"""Second level, the machines: E minor with a Phrygian F, 116 BPM. A 3+3+2
clockwork groove of pistons, anvils and ticking, a tight pulse bass, steel
mallets and a wheezing pump organ that finally takes the tune."""

from .. import drums, instruments as inst
from ..sequencer import Song

CHORDS = """Em | Em | F | Em | Em | Em | F | Em | Am | Am | F | G |
            C | D | Em | Em | C | D | F | G | Em | Em | F | F"""

TUNE = """
E5 - - G5 - - E5 D5 | F#5 - - A5 - - F#5 E5 | G5 - - - - - F#5 E5 | B4 - - - - - . . |
E5 - - G5 - - C6 B5 | A5 - - F#5 - - D5 E5 | F5 - - A5 - - C6 A5 | B5 - - - D5 - - - |
"""

BASS = "R> . R R . . R> . R R . . R> . 8 R |"
MALLET = "0 . 2 1 . 2 3 . 2 . 1 2 . 3 . 4 |"


def build():
    s = Song("scene2", bpm=116, bars=24, room=1.2, reverb=0.28, echo_beats=0.5,
             echo_feedback=0.3)
    s.progression(CHORDS)
    s.track("bass", inst.pulse_bass, kind="bass", octave=2, floor="C", gain=-10.5, reverb=0.05,
            legato=0.7, humanize=0.0, vel_jitter=0.02)
    s.track("piston", drums.piston, kind="hit", gain=-10.0, reverb=0.1, humanize=0.0)
    s.track("kick", drums.kick, kind="hit", gain=-13.0, reverb=0.05, humanize=0.0)
    s.track("clank", drums.clank, kind="hit", gain=-13.0, reverb=0.4, echo=0.12, pan=0.25,
            humanize=0.0)
    s.track("tick", drums.tick, kind="hit", pitch=2800.0, gain=-13.0, reverb=0.2, pan=-0.4,
            humanize=0.0)
    s.track("tock", drums.tick, kind="hit", pitch=1500.0, gain=-11.0, reverb=0.2, pan=0.4,
            humanize=0.0)
    s.track("hat", drums.hat, kind="hit", gain=-11.0, reverb=0.1, pan=0.15, humanize=0.0)
    s.track("steam", drums.steam, kind="hit", gain=-18.0, reverb=0.35, pan=-0.2)
    s.track("mallet", inst.metal_mallet, kind="arp", octave=4, floor="E", gain=-14.0,
            reverb=0.3, echo=0.2, pan=-0.2, vel_jitter=0.04, humanize=0.0)
    s.track("organ", inst.reed_organ, kind="chord", octave=3, floor="G", gain=-19.0,
            reverb=0.3, pan=0.1, legato=0.6)
    s.track("tune", inst.reed_organ, gain=-9.0, reverb=0.35, echo=0.2, pan=0.05, legato=0.95)

    s.play("bass", BASS, 0, 24)
    s.play("piston", "X.....x.....x...|", 0, 24)
    s.play("tick", "x...x...x...x...|", 0, 24)
    s.play("tock", "..o...o...o...o.|", 0, 24)
    s.play("kick", "X.........x.....|", 4, 20)
    s.play("clank", "....X.......X..g|", 4, 20)
    s.play("hat", "..x...x...x..xx.|", 12, 20)
    s.play("steam", ". | . | . | . . . . . . . . x - - - - - - - |", 0, 24)
    s.play("mallet", MALLET, 4, 24)
    s.play("organ", "X - - X - - X - |", 4, 12)
    s.play("organ", "X - - - - - X - |", 12, 20)
    s.play("tune", TUNE, 12)
    s.play("kick", "X.........x.....|X.........x.....|X.........x.....|X.....X.....X.X.|", 20, 24)
    return s
