"""Procedural pixel art for Embers, driven by tools/gen_art.py."""
