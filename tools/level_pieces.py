"""The pieces the level generators place again and again, on a TiledLevel: mechanism templates and the
links between them, tips, firewood, torches, slow-motion zones and the enemies with their markers.

    pieces = Pieces(level, floor=-2)
    pieces.tip(12.5, "按空格键跳跃。")
    bridge = pieces.mechanism("slide_block", "Bridge", 40, -2.25, (4, 0.5))
    pieces.mechanism("jump_zone", "Updraft", 30, 0.75, (2, 5.5), [link("effectObjects", bridge)])
"""

from tiled_level import link, prop  # noqa: F401 (link is handed on to the generators)


class Pieces:
    def __init__(self, level, floor):
        self.level = level
        self.floor = floor  # the surface most pieces stand on unless told otherwise

    def place(self, *args, **kwargs):
        return self.level.place(*args, **kwargs)

    def mechanism(self, template_name, name, x, y, size, props=()):
        """A mechanism template (a tile object) centred on (x, y)."""
        return self.level.mechanism(template_name, name, x, y, size, props)

    def tip(self, x, text, y=None, width=3):
        y = self.floor + 2 if y is None else y
        return self.place(None, x, y, (width, 4), "TipZone", "../Templates/tip.tj", [prop("displaytext", text)])

    def firewood(self, x, y):
        return self.place(None, x, y, (0.8, 0.8), "firewood", "../Templates/firewood.tj")

    def torch(self, x, surface=None):
        surface = self.floor if surface is None else surface
        return self.place(None, x, surface + 1.2 + 1, (2.2, 2.4), "Torch", "../Templates/torch.tj")

    def item(self, prefab, x, y, name):
        return self.place(f"Prefabs/Items/{prefab}", x, y, (0.8, 0.8), name)

    def marker(self, kind, name, x, y):
        """A patrol or arrest marker, a small picture centred on (x, y)."""
        return self.place(None, x, y, (0.5, 0.5), name, f"../Templates/{kind}_marker.tj", tile=True)

    def walker(self, name, walk, zone, x, surface=None, props=()):
        """A patrolling shooter standing on `surface` with its own markers: it walks between x walk[0] and
        walk[1] and sees from the surface up to four above it; it gives chase inside x zone[0] to zone[1]."""
        s = self.floor if surface is None else surface
        low, high = self.marker("patrol", f"{name}Walk1", walk[0], s - 1), self.marker("patrol", f"{name}Walk2", walk[1], s + 4)
        near, far = self.marker("arrest", f"{name}Zone1", zone[0], s - 1), self.marker("arrest", f"{name}Zone2", zone[1], s + 5)
        return self.place(None, x, s + 0.48, (1, 1), name, "../Templates/patrol_shooter.tj",
                          [link("moveRangePoint1", low), link("moveRangePoint2", high), link("arrestRangePoint1", near),
                           link("arrestRangePoint2", far)] + list(props), tile=True)

    def turret(self, name, x, surface, sight, props=()):
        """A fixed shooter standing on `surface`; it sees between x sight[0] and sight[1] (their x are not
        used) from a unit below the surface up to sight[2] above it."""
        low = self.marker("patrol", f"{name}Sight1", sight[0], surface - 1)
        high = self.marker("patrol", f"{name}Sight2", sight[1], surface + sight[2])
        return self.place(None, x, surface + 0.5, (1, 1), name, "../Templates/fixed_shooter.tj",
                          [link("moveRangePoint1", low), link("moveRangePoint2", high)] + list(props), tile=True)

    def slow_zone(self, name, x0, x1, y0, y1, scale):
        return self.place(None, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0, y1 - y0), name, "../Templates/slow_zone.tj",
                          [prop("targetTimeScale", scale)])
