#!/usr/bin/env python3
"""Regenerate all of Embers' pixel art under content/Sprites and content/Tiles.

Usage, from the repository root:

    /usr/bin/python3 tools/gen_art.py [output-dir]

The output directory defaults to content/. Needs only Pillow and NumPy (the
Debian python3-pil and python3-numpy packages). Every random choice is
seeded and PNGs carry no timestamps, so running it twice gives byte-identical
files.
"""

import os
import sys
import time

# Keep the tree clean: no __pycache__ next to the generator.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import (achievements, backgrounds, enemies, exits,  # noqa: E402
                 items, level2, level3, level4, mechanisms, platforms, player,
                 props, tiles, torch, ui)

FAMILIES = [tiles, platforms, mechanisms, backgrounds, player, torch, items,
            enemies, achievements, ui, level2, level3, level4, exits, props]


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "content")
    start = time.monotonic()
    files = []
    for family in FAMILIES:
        made = family.generate(out)
        files.extend(made)
        print(f"{family.__name__.split('.')[-1]:>13}: {len(made)} images")
    print(f"wrote {len(files)} images to {out} in "
          f"{time.monotonic() - start:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
