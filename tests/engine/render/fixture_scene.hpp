#pragma once
// A small lit scene with every kind of thing the renderer draws: a tile layer, sprites, a lit torch,
// and a Chinese title on a canvas. Written into a content root with its images.

#include <fstream>
#include <string>

#include "tests/engine/render/render_fixture.hpp"

namespace embers::test {

inline const char* kFixtureScene = R"({"kind": "scene", "objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "backgroundColor": "#ff182030"}]},
  {"name": "Global Light", "components": [{"type": "GlobalLight2D", "color": "#ff8090c0", "intensity": 0.45}]},
  {"name": "Ground", "position": [-10, -5], "components": [{"type": "Tilemap", "tiles": {
      "palette": [{"kind": "tile", "name": "ground", "sprite": "Tiles/ground"}],
      "origin": [0, 0], "width": 20, "height": 2,
      "cells": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]}}]},
  {"name": "Torch", "position": [3, -2], "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/torch", "sortingOrder": 5},
      {"type": "Light2D", "color": "#ffffb060", "radius": 4, "innerRadius": 0.5, "intensity": 1}]},
  {"name": "Player", "position": [-2, -3], "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/player", "pivot": [0.5, 0], "sortingOrder": 10}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Title", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -40], "sizeDelta": [640, 80]},
          {"type": "Text", "text": "余烬 · 火光照亮前路", "fontSize": 44, "alignment": "MiddleCenter",
           "color": "#fffff0c0"}]}]}
]})";

// Writes the scene as "Scenes/Fixture" with its images and fonts into a content root.
inline void WriteFixtureContent(const std::filesystem::path& root) {
    std::ofstream(root / "Scenes" / "Fixture.json", std::ios::binary) << kFixtureScene;
    // Patterned art, so that a wrong offset or scale changes the picture.
    WritePng(root, "Tiles/ground", 32, 32, [](int x, int y) {
        return y < 4 ? 0xFF5A8A3Cu : ((x / 8 + y / 8) % 2 ? 0xFF6B4A2Fu : 0xFF7D5838u);
    });
    WritePng(root, "Sprites/torch", 32, 64, [](int x, int y) {
        if (y < 20) return (x - 16) * (x - 16) + (y - 12) * (y - 12) < 60 ? 0xFFFFC040u : 0x00000000u;
        return x > 12 && x < 20 ? 0xFF8B5A2Bu : 0x00000000u;
    });
    WritePng(root, "Sprites/player", 32, 48, [](int x, int y) {
        bool body = x > 6 && x < 26 && y > 4;
        return body ? (y < 16 ? 0xFFF0C8A0u : 0xFF3050A0u) : 0x00000000u;
    });
    LinkFonts(root);
}

}  // namespace embers::test
