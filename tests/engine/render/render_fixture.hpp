#pragma once
// A world with a renderer over a temporary content root, and small helpers to make images and objects
// and to read the drawn frame back at world positions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {

inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kBlack = 0xFF000000;

inline int Red(uint32_t p) {
    return (p >> 16) & 0xFF;
}
inline int Green(uint32_t p) {
    return (p >> 8) & 0xFF;
}
inline int Blue(uint32_t p) {
    return p & 0xFF;
}

// Writes a PNG under a content root; `pixel` gives 0xAARRGGBB for each pixel.
inline void WritePng(const std::filesystem::path& root, const std::string& resourcePath, int width,
                     int height, const std::function<uint32_t(int x, int y)>& pixel) {
    engine::PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(pixel(x, y));
    }
    ASSERT_TRUE(engine::SavePng(image, root / (resourcePath + ".png")));
}

// Makes the shipped fonts part of a content root, for tests that draw text: hard links (the game refuses
// symbolic links that lead out of its content root), copies across file systems.
inline void LinkFonts(const std::filesystem::path& root) {
    const char* real = std::getenv("EMBERS_CONTENT_DIR");
    ASSERT_NE(real, nullptr) << "EMBERS_CONTENT_DIR is not set";
    std::filesystem::create_directories(root / "Fonts");
    for (const auto& font : std::filesystem::directory_iterator(std::filesystem::path(real) / "Fonts")) {
        std::error_code ec;
        std::filesystem::create_hard_link(font.path(), root / "Fonts" / font.path().filename(), ec);
        if (ec) std::filesystem::copy_file(font.path(), root / "Fonts" / font.path().filename());
    }
}

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        engine::resources::ClearCache();
        engine::render::RegisterTypes();
    }
    ~RenderFixture() override { engine::resources::ClearCache(); }

    void WriteImage(const std::string& resourcePath, int width, int height,
                    const std::function<uint32_t(int x, int y)>& pixel) {
        WritePng(content.Path(), resourcePath, width, height, pixel);
    }
    void WriteSolid(const std::string& resourcePath, uint32_t colour, int width = 32, int height = 32) {
        WriteImage(resourcePath, width, height, [colour](int, int) { return colour; });
    }
    void LinkFonts() { test::LinkFonts(content.Path()); }

    engine::Camera* AddCamera(engine::Vec2 at = {}, engine::Color background = {0, 0, 0, 1}) {
        engine::SceneObject* object = world.CreateObject("Main Camera");
        object->SetPosition({at.x, at.y, 0});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->backgroundColor = background;
        return camera;
    }
    engine::SpriteRenderer* AddSprite(const std::string& path, engine::Vec2 at, int order = 0) {
        engine::SceneObject* object = world.CreateObject(path);
        object->SetPosition({at.x, at.y, 0});
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(path);
        sprite->sortingOrder = order;
        return sprite;
    }

    engine::PixelImage Capture() { return world.Service<engine::Renderer>().CaptureFrame(); }
    // The frame's pixel at a world position, as the main camera shows it.
    uint32_t AtWorld(const engine::PixelImage& frame, engine::Vec2 p) {
        engine::Camera* camera = engine::Camera::Main(world);
        engine::Vec2 s = camera->WorldToScreen(p);
        return frame.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    TempContent content;
    engine::World world;
};

}  // namespace embers::test
