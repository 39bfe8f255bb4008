#pragma once
// What one screen of a level shows, in plain numbers and pixels: the world pass's size and background,
// every picture drawn into it (parallax copies, each visible tile, each sprite) at its place, the lights,
// and the interface's pictures and texts on the 1280x720 frame. The bare SDL baseline draws this with
// plain SDL calls, the way a small SDL game would.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace baselines {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // straight 0xAARRGGBB, rows top to bottom
};

struct PictureDraw {
    int picture = 0;  // index into LevelScreen::pictures
    float x = 0, y = 0, w = 0, h = 0;
    bool flipX = false;
    uint8_t alpha = 255;
};

struct LightDraw {
    float x = 0, y = 0;  // world-pass pixels
    float radius = 0;
    float inner = 0;
    uint8_t r = 255, g = 255, b = 255;
};

struct TextDraw {
    std::string text;
    std::string fontFile;
    int pixelSize = 24;
    int wrapWidth = 0;
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct LevelScreen {
    int worldWidth = 640;  // the world pass, scaled up to 1280x720 afterwards
    int worldHeight = 360;
    uint8_t background[3] = {0, 0, 0};
    bool lit = false;
    uint8_t ambient[3] = {255, 255, 255};
    std::vector<Picture> pictures;
    std::vector<PictureDraw> world;  // in drawing order
    std::vector<LightDraw> lights;
    std::vector<PictureDraw> interface;  // frame pixels
    std::vector<TextDraw> texts;         // frame pixels
};

// Reads what the main camera of `world` shows now and what its interface draws over it.
LevelScreen ReadLevelScreen(engine::World& world);

}  // namespace baselines
