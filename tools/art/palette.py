"""The game's palette: cold darks for the world, warm ramps for fire.

Each ramp runs from dark to light so shading code can index it with a
brightness value.
"""


def _hex(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def _ramp(*codes):
    return [_hex(c) for c in codes]


# Night sky and cave air.
NIGHT = _ramp("#07060d", "#0c0a16", "#121022", "#1a1730", "#231f40",
              "#2e2852", "#3b3466")
# Cold stone and charcoal.
STONE = _ramp("#0e0d13", "#17161f", "#22202c", "#2e2b3a", "#3c384b",
              "#4d485e", "#635d75")
# Dark earth with a reddish tint.
EARTH = _ramp("#0f0b0e", "#1a1216", "#261a1e", "#342427", "#443032",
              "#563e3b")
# Wood, from charred to lit.
WOOD = _ramp("#1c110d", "#2d1b12", "#432917", "#5c391f", "#784c29",
             "#946337", "#b07e4a")
# Fire, from deep red embers to a white-hot core.
FIRE = _ramp("#4a0d0f", "#7c1614", "#b32a16", "#e0491b", "#f57a22",
             "#fbaa32", "#fdd660", "#fff4c2")
# Ash and smoke.
ASH = _ramp("#141215", "#221f23", "#332f33", "#474145", "#5d5659",
            "#767071", "#908a89")
# Dark violet magic.
VIOLET = _ramp("#12081c", "#1f0e30", "#311748", "#472264", "#613087",
               "#8244ad", "#a865d4", "#d2a2f2")
# Gold for frames and the crown's trim.
GOLD = _ramp("#2a1808", "#4a2c0e", "#734416", "#a0631d", "#c98a2a",
             "#e8b548", "#f8e08c")
# Frog green.
GREEN = _ramp("#0d1a10", "#173020", "#23492a", "#336634", "#4c8a3a",
              "#74b044", "#a8d860")
# Parchment seen in the dark.
PAPER = _ramp("#1e1612", "#2e221a", "#413024", "#57412f", "#6e543b",
              "#8a6c4c", "#a88a62")
# Iron.
IRON = _ramp("#0b0a0e", "#15141b", "#211f29", "#2f2c38", "#403c4a",
             "#57525f", "#736d7a")

INK = _hex("#060508")
WHITE = _hex("#fff8e8")
OUTLINE = _hex("#08060b")
