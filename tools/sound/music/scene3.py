"""Third level: C-sharp minor, 80 BPM, tense and dark. A breathing low drone and
a heartbeat, a muted pulse that keeps slipping to the semitone below, a hollow
bell with long echoes, then tremolo strings, low brass and big drums."""

from .. import drums, instruments as inst
from ..sequencer import Song

CHORDS = """C#m | C#m | D | C#m | C#m | C#m | D | G# |
            A | F#m | D | C#m | A | F#m | G# | G#"""

BELL = """
G#4 - - - . . . . | . . . . . . C#5 - | D5 - - - C#5 - - - | . . . . . . . . |
G#4 - - - . . . . | . . . . E5 - D5 - | D5 - - - C#5 - - - | B#4 - - - . . . . |
"""

HORNS = """
A2 - - - - - - - | F#2 - - - A2 - - - | D3 - - - C#3 - - - | E3 - - - - - - - |
C#3 - - - D3 - E3 - | F#3 - - - E3 - D3 - | C#3 - - - - - B#2 - | G#2 - - - - - - - |
"""


def build():
    s = Song("scene3", bpm=80, bars=16, room=3.0, reverb=0.45, echo_beats=1.5,
             echo_feedback=0.45)
    s.progression(CHORDS)
    s.track("drone", inst.drone, gain=-14.0, reverb=0.3, humanize=0.0)
    s.track("heart", drums.heartbeat, kind="hit", gain=-8.0, reverb=0.1, humanize=0.0)
    s.track("pulse", inst.saw_bass, kind="bass", octave=2, floor="C", gain=-16.0, reverb=0.2,
            legato=0.45, pan=-0.15)
    s.track("bell", inst.dark_bell, gain=-10.0, reverb=0.5, echo=0.45, pan=0.25)
    s.track("strings", inst.tremolo_strings, kind="chord", octave=4, floor="E", gain=-14.0,
            reverb=0.5, pan=-0.1, humanize=0.0)
    s.track("horns", inst.brass, gain=-9.0, reverb=0.45, pan=0.1, legato=0.95)
    s.track("taiko", drums.taiko, kind="hit", pitch=72.0, gain=-9.0, reverb=0.45)
    s.track("tom", drums.tom, gain=-13.0, reverb=0.4, pan=0.3)
    s.track("riser", drums.riser, kind="hit", gain=-14.0, reverb=0.4)

    s.play("drone", "C#2+G#2 - - - | - | - | - | - | - | - | - |", 0)
    s.play("drone", "C#2+G#2 - - - | - | - | - | - | - | - | - |", 8)
    s.play("heart", "X..o............|", 0, 16)
    s.play("pulse", "R . R . R . -1 . |", 0, 8)
    s.play("pulse", "R . R R . R -1 . |", 8, 16)
    s.play("bell", BELL, 0)
    s.play("strings", "X", 8, 16)
    s.play("horns", HORNS, 8)
    s.play("taiko", "X.......o.o.....|", 8, 16)
    s.play("tom", ". | . | . | . . . . . . . . . . . . C#3 C#3 G#2 G#2 |", 8, 16)
    s.play("riser", ". | . | . | . | . | . | . | X - - - |", 8, 16)
    return s
