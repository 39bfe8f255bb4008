"""Every file the generator writes: where it goes, what makes it and how loud it is."""

from dataclasses import dataclass

from . import effects_player as player, effects_ui as ui, effects_world as world
from .music import scene1, scene2, scene3, scene4, startscene

MUSIC_DIR = "content/Audio/Music"
SOUND_DIR = "content/Audio/Sounds"

# Music: RMS target and a peak ceiling kept a little under -3 dBFS, because the
# Vorbis encoder's small ripples add a few tenths of a dB to the decoded peaks.
MUSIC_RMS_DB = -18.0
MUSIC_CEILING_DB = -4.0
OGG_QUALITY = 3


@dataclass(frozen=True)
class Music:
    name: str
    build: object
    serial: int  # fixed Ogg stream serial number, so encoding is reproducible

    @property
    def path(self):
        return "%s/%s.ogg" % (MUSIC_DIR, self.name)


@dataclass(frozen=True)
class Effect:
    name: str
    make: object
    peak_db: float = -3.0
    loop: bool = False

    @property
    def path(self):
        return "%s/%s.wav" % (SOUND_DIR, self.name)


MUSIC = [
    Music("startscene", startscene.build, 1001),
    Music("scene1", scene1.build, 1002),
    Music("scene2", scene2.build, 1003),
    Music("scene3", scene3.build, 1004),
    Music("scene4", scene4.build, 1005),
]

EFFECTS = [
    # Played over and over, so they sit well below the one-shot effects.
    Effect("walk", player.walk, -9.0, loop=True),
    Effect("updownmachine", world.updownmachine, -9.0, loop=True),
    Effect("jump", player.jump),
    Effect("grounded", player.grounded),
    Effect("dead", player.dead),
    Effect("heal", player.heal),
    Effect("finalbulletshot", world.finalbulletshot),
    Effect("springboard", world.springboard),
    Effect("torch_lit", world.torch_lit),
    Effect("burn", world.burn),
    Effect("ui_click", ui.ui_click),
    # Heard every time the pointer crosses a button: a very soft tick.
    Effect("ui_hover", ui.ui_hover, -9.0),
    Effect("pickup", ui.pickup),
    Effect("achievement", ui.achievement),
]
