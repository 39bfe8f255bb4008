#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// An asset type whose loader counts its calls and fails unless its file says "ok".
struct Counted {
    static inline int loads = 0;
};

}  // namespace
}  // namespace embers::test

template <>
struct engine::AssetLoader<embers::test::Counted> {
    static std::shared_ptr<embers::test::Counted> Load(std::string_view resourcePath) {
        ++embers::test::Counted::loads;
        auto doc = resources::LoadJson(resourcePath);
        if (!doc || *doc != "ok") return nullptr;
        return std::make_shared<embers::test::Counted>();
    }
};

namespace embers::test {
namespace {

namespace fs = std::filesystem;
namespace resources = engine::resources;

// A content file that is a link, or lies in a linked folder, is read only when it leads to a file inside
// the content root: a link out of it would let level data read anything the player can read.
TEST(ContentRoot, LinksThatLeadOutsideTheRootAreRefusedAndLinksInsideAreRead) {
    TempDir outside;
    outside.Write("secret.json", R"({"kind": "scene", "objects": []})");
    outside.Write("Folder/inner.json", R"({"kind": "scene", "objects": []})");
    TempContent content;
    content.Write("Scenes/real.json", R"({"kind": "scene", "objects": []})");
    fs::create_directories(content.Path() / "Linked");
    fs::create_symlink(outside.Path() / "secret.json", content.Path() / "Scenes/secret.json");
    fs::create_directory_symlink(outside.Path() / "Folder", content.Path() / "Linked/Folder");
    fs::create_symlink(content.Path() / "Scenes/real.json", content.Path() / "Scenes/alias.json");

    LogCapture log;
    EXPECT_FALSE(resources::Locate("Scenes/secret", {".json"}));
    EXPECT_EQ(resources::LoadJson("Scenes/secret"), nullptr);
    EXPECT_EQ(resources::LoadJson("Linked/Folder/inner"), nullptr);
    EXPECT_EQ(log.Count("resources: refused \"Scenes/secret\""), 1) << "one line per path";
    EXPECT_EQ(log.Count("resources: refused \"Linked/Folder/inner\""), 1);
    EXPECT_NE(log.Texts().front().find("leads outside the content root"), std::string::npos);

    EXPECT_NE(resources::LoadJson("Scenes/alias"), nullptr) << "a link within the root is read";
    EXPECT_NE(resources::LoadJson("Scenes/real"), nullptr);
}

TEST(ContentRoot, AFailedLoadIsNotTriedAgainUntilThePathIsForgotten) {
    TempContent content;
    content.Write("Things/bad.json", R"("broken")");
    content.Write("Things/good.json", R"("ok")");
    Counted::loads = 0;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(resources::Load<Counted>("Things/bad"), nullptr);
        EXPECT_NE(resources::Load<Counted>("Things/good"), nullptr);
    }
    EXPECT_EQ(Counted::loads, 2) << "each path is loaded once, failed or not";

    content.Write("Things/bad.json", R"("ok")");
    EXPECT_EQ(resources::Load<Counted>("Things/bad"), nullptr) << "still the remembered failure";
    resources::Forget("Things/bad");
    EXPECT_NE(resources::Load<Counted>("Things/bad"), nullptr) << "read again once forgotten";
    EXPECT_EQ(Counted::loads, 3);
}

}  // namespace
}  // namespace embers::test
