"""First level: G major, 100 BPM. Gentle exploration on harp arpeggios and a
wooden marimba tune, soft strings underneath and a light hand-percussion groove."""

from .. import drums, instruments as inst
from ..sequencer import Song

CHORDS = """G | Cmaj7 | Em | D | G | Cmaj7 | Em | D | Am7 | C | G | D |
            Em | C | Am | D | G | Cmaj7 | Em | Dsus4 D"""

THEME = """
D5 - B4 - G4 - A4 B4 | E5 - - - D5 - B4 - | G4 - - A4 B4 - D5 - | A4 - - - - - . . |
"""

BRIDGE = """
E5 - - D5 C5 - A4 - | G4 - A4 - C5 - E5 - | D5 - - - B4 - G4 - | A4 - - - F#4 - - - |
G4 - B4 - E5 - - D5 | E5 - G5 - E5 - D5 - | C5 - - - B4 - A4 - | A4 - - - - - . . |
"""

RETURN = """
D5 - B4 - G4 - A4 B4 | G5 - - - E5 - D5 - | B4 - - - G4 - A4 - | G4 - - - F#4 - A4 - |
"""


def build():
    s = Song("scene1", bpm=100, bars=20, swing=0.12, room=1.6, reverb=0.3, echo_beats=0.75,
             echo_feedback=0.3)
    s.progression(CHORDS)
    s.track("harp", inst.pluck, kind="arp", octave=3, floor="G", gain=-11.0, reverb=0.35,
            pan=-0.3, legato=1.5)
    s.track("bass", inst.round_bass, kind="bass", octave=1, floor="A", gain=-11.0, reverb=0.1,
            legato=0.9)
    s.track("strings", inst.strings, kind="chord", octave=3, floor="B", gain=-15.0, reverb=0.5,
            pan=0.2, humanize=0.0)
    s.track("marimba", inst.marimba, gain=-5.0, reverb=0.35, echo=0.18, pan=0.2)
    s.track("kick", drums.soft_kick, kind="hit", gain=-9.0, reverb=0.05, humanize=0.002)
    s.track("shaker", drums.shaker, kind="hit", gain=-9.0, reverb=0.15, pan=0.35)
    s.track("rim", drums.rim, kind="hit", gain=-12.0, reverb=0.25, pan=-0.15)

    s.play("harp", "0 2 4 2 5 3 4 2 |", 0, 20)
    s.play("bass", "R - - - 5 - - R |", 0, 20)
    s.play("strings", "X", 4, 20)
    s.play("marimba", THEME, 4)
    s.play("marimba", BRIDGE, 8)
    s.play("marimba", RETURN, 16)
    s.play("kick", "X.......x..x....|", 0, 20)
    s.play("shaker", "o.g.x.g.o.g.x.go|", 0, 20)
    s.play("rim", "....x.......x...|", 4, 20)
    return s
