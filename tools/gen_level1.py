#!/usr/bin/python3
"""Writes Level1 as a Tiled 1.8 map (content/Scenes/Level1.tmj), its tileset and its object templates.

Run: /usr/bin/python3 tools/gen_level1.py
The level is described below in world tiles (x to the right, y upward; the player starts at the origin,
standing on ground whose top is y = -1). The output opens and edits in Tiled; once edited by hand there,
stop regenerating it.
"""

from pathlib import Path

from tiled_level import TiledLevel, prop, template, tileset, write_json

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

# World extents in tiles.
X_MIN, X_MAX = -8, 169
Y_MIN, Y_MAX = -12, 12

level = TiledLevel(X_MIN, X_MAX, Y_MIN, Y_MAX)
earth, wall, planks, spikes = level.earth, level.wall, level.planks, level.spikes
place = level.place

# --- the level ------------------------------------------------------------------------------------
# Gaps are sized for the player's jump: 2.27 units high, about 5.4 across at a run.
wall(-8, -7, Y_MAX)                 # the cave wall behind the start
earth(-6, 11, -1)                   # start: run
earth(12, 17, 0)                    # a step: jump
# 18..21: the first pit (falling out kills)
earth(22, 34, 0)                    # firewood and the first torch
earth(35, 38, 1)
earth(39, 53, 0)                    # below the floating platforms
earth(41, 44, 3, 2)                 # floating platforms up to the flower
earth(46, 49, 5, 4)
planks(54, 65, -1)                  # the burning bridge over a pit
earth(66, 81, 0)                    # second torch
earth(82, 85, -1)                   # the paddle stretch: sunken spikes between stone pillars
spikes(82, 85, -1)
earth(86, 88, 1)
earth(89, 92, -1)
spikes(89, 92, -1)
earth(93, 95, 1)
earth(96, 99, -1)
spikes(96, 99, -1)
earth(100, 104, 0)                  # the two bridges: burning planks, a stone island, burning planks
planks(105, 113, -1)
earth(114, 116, 1)
planks(117, 125, 0)
earth(126, 165, 0)                  # third torch, the feather above, the exit
earth(136, 138, 1)                  # a step up to the feather's platforms
earth(139, 141, 3, 2)
earth(143, 144, 5, 4)
wall(166, 168, Y_MAX)               # the end of the cave
level.finish_ground()
level.bricks(-3, 5)

# Objects: (class, world x, world y, width, height in tiles or None for a point, properties)
TIPS = [
    (2.5, "用方向键、WASD 或左下角的摇杆左右移动。"),
    (9.5, "按空格键或右下角的按钮跳跃，跳上前面的台阶。"),
    (15.5, "小心脚下！掉进深渊，你的火焰就会熄灭。"),
    (24.5, "你的火焰会随时间慢慢减弱。捡起木柴可以恢复火焰。"),
    (31.5, "靠近火把把它点燃，站在燃烧的火把旁就能慢慢恢复火焰。"),
    (38.5, "跳上高处的平台，那里开着一朵奇异的花。"),
    (51.5, "木板被踩到后就会燃烧坠落，一口气跑过去！"),
    (79.5, "燃烧的尖刺会瞬间吞噬你的火焰，从石柱上跳过去！"),
    (101.5, "两座木板桥！在脚下的木板烧断之前，跳上中间的石台。"),
    (151.5, "前方就是出口。只有带着那朵花火才能通过。"),
]


place("", 0, 0, name="Origin")
place("Prefabs/Player", 0, 0, name="Player")
place("Prefabs/Level/LevelCamera", 0, 0, name="Main Camera",
      props=[prop("CameraFollow.useBounds", True),
             prop("CameraFollow.boundsMin", {"x": X_MIN, "y": -7}, "class"),
             prop("CameraFollow.boundsMax", {"x": X_MAX, "y": Y_MAX}, "class")])
place("Prefabs/Level/Backdrop", 0, 0, name="Backdrop")
place("Canvas", 0, 0, name="Canvas")
for x, text in TIPS:
    place(None, x, 1.5, (3, 4), "TipZone", "../Templates/tip.tj", [prop("displaytext", text)])
for x, y in [(25.5, 0.5), (28.5, 0.5), (75.5, 0.5), (115.5, 1.5), (136.5, 1.5)]:
    place(None, x, y, (0.8, 0.8), "firewood", "../Templates/firewood.tj")
for x, y in [(32.5, 1.2), (71.5, 1.2), (130.5, 1.2)]:
    place(None, x, y, (2.2, 2.4), "Torch", "../Templates/torch.tj")
place("Prefabs/Items/spider_lily", 47.5, 5.5, (0.8, 0.8), "彼岸的花火")
place("Prefabs/Items/leap_feather", 143.5, 5.5, (0.8, 0.8), "绝境还生的一跃")
place(None, 162.5, 2, (1, 4), "Exit", "../Templates/exit.tj",
      [prop("itemlist[0]", "彼岸的花火"), prop("targetscene", "Level2")])
place("Prefabs/Level/OutOfRange", (X_MIN + X_MAX) / 2, -14, (X_MAX - X_MIN + 40, 4), "OutOfRange")
# Light that stops at walls: a lantern over the start, whose glow ends at the cave wall behind it, and a
# spotlight on the end wall that sweeps the way to the exit.
place(None, -4.5, 3.5, (1, 1), "Lantern", "../Templates/lantern.tj")
place(None, 165.5, 6, (1, 1), "Spotlight", "../Templates/spotlight.tj",
      [prop("SpriteRenderer.flipX", True), prop("ViewCone.facing", 205.0)])


TEMPLATES = {
    "tip.tj": template("Prefabs/Level/TipZone", 3, 4),
    "firewood.tj": template("Prefabs/Items/firewood", 0.8, 0.8),
    "torch.tj": template("Prefabs/Torch", 2.2, 2.4),
    "exit.tj": template("Prefabs/Level/Exit", 1, 4),
    "lantern.tj": template("Prefabs/Level/Lantern", 1, 1),
    "spotlight.tj": template("Prefabs/Level/Spotlight", 1, 1),
}


def main():
    level.write(CONTENT / "Scenes/Level1.tmj")
    write_json(CONTENT / "Tilesets/tiles.tsj", tileset("tiles", lambda tile: f"../Tiles/{tile}.png"))
    for name, document in TEMPLATES.items():
        write_json(CONTENT / "Templates" / name, document)


if __name__ == "__main__":
    main()
