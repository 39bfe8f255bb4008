#pragma once
// The yardstick for a drawn frame: one screen of a level drawn with plain SDL calls on SDL's software
// renderer into a 1280x720 memory frame, as the game's headless device draws. Every picture is a
// texture made once; each frame draws the world pass into a texture at the art's resolution (every
// visible tile and sprite one copy), adds each light as a radial texture onto a light texture cleared to
// the ambient colour, multiplies the world by it, scales the world up into the frame and draws the
// interface's pictures and texts (each text rendered once with SDL_ttf) over it. Nothing of the engine
// runs here.

#include <vector>

#include "bench/baselines/level_screen.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace baselines {

class BareSdlScreen {
public:
    explicit BareSdlScreen(const LevelScreen& screen);
    ~BareSdlScreen();
    BareSdlScreen(const BareSdlScreen&) = delete;
    BareSdlScreen& operator=(const BareSdlScreen&) = delete;

    bool Ready() const { return renderer_ != nullptr; }
    void DrawFrame();

private:
    struct Text {
        SDL_Texture* texture;
        float x, y;
        int w, h;
    };
    const LevelScreen& screen_;
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* world_ = nullptr;
    SDL_Texture* light_ = nullptr;
    std::vector<SDL_Texture*> pictures_;
    std::vector<SDL_Texture*> glows_;  // one per light
    std::vector<Text> texts_;
};

}  // namespace baselines
