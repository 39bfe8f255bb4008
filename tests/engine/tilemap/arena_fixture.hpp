#pragma once
// The fixture map tests/engine/tilemap/fixtures/Scenes/arena.tmj (a Tiled 1.8 map, 40 x 12 tiles):
// a floor two tiles thick along the whole map whose top is the world's y = 0 (the "Origin" point sits
// on it, two tiles from the left edge), a wall two tiles wide and eight high standing on the floor from
// x = 28 to x = 30, a floating wooden platform (y 3..4, x 8..12) on the "Interactive" layer,
// decoration without collision on "Background", and objects exercising classes, templates and typed
// properties.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/physics_module.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap_module.hpp"
#include "tests/support/layer_names.hpp"

namespace embers::test {
// A resource path that the editor shows as a file.
struct ClipPath {
    std::string path;
};
}  // namespace embers::test

template <>
struct engine::FieldCodec<embers::test::ClipPath> {
    static bool Read(const nlohmann::json& j, embers::test::ClipPath& out, const FieldContext& ctx) {
        return FieldCodec<std::string>::Read(j, out.path, ctx);
    }
    static nlohmann::json Write(const embers::test::ClipPath& v) { return v.path; }
    static EditorType Editor() { return {"file"}; }
};

namespace embers::test {

// A record with members that need converting: a file and an object.
struct Cue {
    engine::Ref<engine::SceneObject> who;
    ClipPath clip;
    float volume = 1;
    static void Reflect(engine::TypeBuilder<Cue>& t) {
        t.Field("who", &Cue::who).Field("clip", &Cue::clip).Field("volume", &Cue::volume);
    }
};

// A component with a field of each kind a Tiled property can set.
struct Probe : engine::Behaviour {
    engine::Ref<engine::SceneObject> target;
    std::string sound;
    engine::Color tint;
    std::vector<int> steps;
    engine::Vec2 offset;
    std::vector<Cue> cues;
    float reach = 2;
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("target", &Probe::target)
            .Field("sound", &Probe::sound)
            .Field("tint", &Probe::tint)
            .Field("steps", &Probe::steps)
            .Slots(3)
            .Field("offset", &Probe::offset)
            .Field("cues", &Probe::cues)
            .Heading("可调参数")
            .Field("reach", &Probe::reach)
            .Hint("how far it looks -- in tiles")
            .Range(0, 10);
    }
};

struct TileProbe : engine::Behaviour {
    std::string label;
    static void Reflect(engine::TypeBuilder<TileProbe>& t) { t.Field("label", &TileProbe::label); }
};

inline std::filesystem::path TilemapFixtures() {
    const char* content = std::getenv("EMBERS_CONTENT_DIR");
    std::filesystem::path root = content && *content ? std::filesystem::path(content).parent_path() : ".";
    return root / "tests" / "engine" / "tilemap" / "fixtures";
}

inline void RegisterTilemapTestTypes() {
    engine::RegisterPhysicsTypes();
    engine::InstallTilemapModule();
    engine::TypeRegistry::Instance().Register<Probe>("Probe");
    engine::TypeRegistry::Instance().Register<TileProbe>("TileProbe");
}

// Points the content root somewhere for the lifetime of the guard.
class ContentRootGuard {
public:
    explicit ContentRootGuard(const std::filesystem::path& root)
        : previous_(engine::resources::ContentRoot()) {
        engine::resources::SetContentRoot(root);
    }
    ~ContentRootGuard() { engine::resources::SetContentRoot(previous_); }

private:
    std::filesystem::path previous_;
};

class ArenaScene : public ::testing::Test {
protected:
    ArenaScene() : content_(TilemapFixtures()) {
        RegisterTilemapTestTypes();
        engine::ScopedLoadReport scope(report);
        loaded = world.Scenes().LoadSceneNow("arena");
    }

    engine::SceneObject* Object(const std::string& name) {
        engine::SceneObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    ScopedLayerNames layers_;
    ContentRootGuard content_;
    engine::LoadReport report;
    engine::World world;
    bool loaded = false;
};

}  // namespace embers::test
