// `embers --gallery DIR`: one screenshot per scene under the content's Scenes folder.

#include "tests/engine/render/fixture_scene.hpp"
#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

TEST(Gallery, WritesOnePicturePerShippedScene) {
    TempDir content;
    std::filesystem::create_directories(content.Path() / "Scenes" / "Extra");
    WriteFixtureContent(content.Path());
    content.Write("Scenes/Extra/Empty.json", R"({"kind": "scene", "objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "backgroundColor": "#ff336699"}]}]})");
    EmbersProcess process;
    std::filesystem::path folder = process.DataDir() / "gallery";
    EmbersRun run = process.Run("", 1, {"--content", content.Path().string(), "--gallery", folder.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("gallery: 2 screenshot(s)"), 1);
    auto fixture = engine::LoadPng(folder / "Fixture.png");
    auto empty = engine::LoadPng(folder / "Extra_Empty.png");
    ASSERT_TRUE(fixture && empty);
    EXPECT_GT(fixture->DistinctColours(), 50u);
    // An empty scene shows its camera's background all over.
    EXPECT_TRUE(empty->IsUniform());
    EXPECT_EQ(empty->At(0, 0), 0xFF336699u);
}

}  // namespace
}  // namespace embers::test
