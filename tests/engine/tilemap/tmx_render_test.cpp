/*
 * Has Tiled's command-line rasterizer draw the fixture map to a PNG, then loads the picture and
 * checks its size, its variety of colours and one known ground pixel. The test is skipped where
 * the tool is not installed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "tests/engine/tilemap/arena_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

bool HaveRasterizer() {
    return std::system("command -v tmxrasterizer > /dev/null 2>&1") == 0;
}

// The fixture map, as Tiled itself draws it: proof that it is a map Tiled reads.
TEST(TiledRendering, TmxrasterizerDrawsTheFixtureMap) {
    if (!HaveRasterizer()) GTEST_SKIP() << "tmxrasterizer is not installed";
    TempDir out;
    std::filesystem::path map = TilemapFixtures() / "Scenes" / "arena.tmj";
    std::filesystem::path png = out.Path() / "arena.png";
    std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer '" + map.string() + "' '" + png.string() +
                          "' > '" + (out.Path() / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << out.Read("log.txt");

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted so that the bytes lie in the order red, green, blue, alpha, which the pixel reader
    // below relies on whatever format the PNG loaded as.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 40 * 32);
    EXPECT_EQ(image->h, 12 * 32);
    // The floor's colour fills the bottom rows; the picture has many colours, not one.
    auto pixel = [&](int x, int y) {
        // Rows are pitch bytes apart, which can be more than four times the width.
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        const uint8_t* p = row + x * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    std::set<uint32_t> colours;
    // Sampling every seventh pixel is enough to count colours.
    for (int y = 0; y < image->h; y += 7) {
        for (int x = 0; x < image->w; x += 7)
            colours.insert(pixel(x, y));
    }
    EXPECT_GE(colours.size(), 5u);
    // Image rows count from the top, so this is the centre of the bottom left tile: (16, 368).
    EXPECT_EQ(pixel(16, 12 * 32 - 16), (139u << 24) | (94u << 16) | (60u << 8) | 255u) << "a ground tile";
    SDL_FreeSurface(image);
}

}  // namespace
}  // namespace embers::test
