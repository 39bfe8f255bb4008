// Cost of one timeline evaluation per frame (a player's Tick) with 4 and 64 tracks of every kind bound to
// their targets: camera shots blending, animators driven, objects kept on, fields set as clips start.
// allocs_per_frame comes from the counting global operator new included below and must stay 0; the
// target for 4 tracks is under 5 microseconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/animation_module.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/render/camera_shot.hpp"
#include "engine/render/render_module.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/timeline/timeline_module.hpp"
#include "engine/timeline/timeline_player.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

// A component whose field the field tracks set.
struct Flag : engine::Component {
    bool on = false;
    // The field tracks name this member by the string "on", so the name here and the one in their
    // clips must stay the same.
    static void Reflect(engine::TypeBuilder<Flag>& t) { t.Field("on", &Flag::on); }
};

constexpr float kFrame = 1.0f / 120.0f;

// A scene with `tracks` tracks (camera, animation, activation and field in turn), each bound to a target
// of its own (the camera tracks share the one camera), and a player that has started playing.
class Cutscene {
public:
    explicit Cutscene(int tracks) {
        // The track count is part of the folder name, so scenes of different sizes keep their
        // files apart. Two scenes of the same size alive together would share a folder, and the
        // first to go would delete it.
        folder_ =
            std::filesystem::temp_directory_path() / ("embers-timeline-bench-" + std::to_string(tracks));
        std::filesystem::create_directories(folder_ / "S");
        std::filesystem::create_directories(folder_ / "C");
        // Each image file holds a single space: the name exists on disk, but there is no picture
        // in it.
        std::ofstream(folder_ / "S/a_0.png").put(' ');
        std::ofstream(folder_ / "S/b_0.png").put(' ');
        std::ofstream(folder_ / "C/c.json") << R"({"kind": "animatorController", "states": [
            {"name": "idle", "frames": ["S/a_0"]}, {"name": "talk", "frames": ["S/a_0", "S/b_0"], "frameRate": 4}]})";
        // "C/c", which the animation tracks use below, is a path under this root, so the root is
        // set before the animators get their controller.
        engine::resources::SetContentRoot(folder_);
        engine::render::RegisterTypes();
        engine::animation::RegisterTypes();
        engine::timeline::RegisterTypes();
        // Module and name together make the "Bench.Flag" that the field tracks give as their type.
        engine::TypeRegistry::Instance().Module("Bench").Register<Flag>("Flag");

        engine::SceneObject* camera = world_.CreateObject("Main Camera");
        camera->AddComponent<engine::Camera>();
        auto* blender = camera->AddComponent<engine::CameraBlender>();
        // The two shots stand apart in both x and y, so a blend between them has a distance to
        // cover.
        world_.CreateObject("ShotA")->AddComponent<engine::CameraShot>()->Owner().SetPosition({5, 0, 0});
        world_.CreateObject("ShotB")->AddComponent<engine::CameraShot>()->Owner().SetPosition({-5, 2, 0});

        nlohmann::json list = nlohmann::json::array();
        // Camera and animation tracks carry no "binding" name in their JSON. Their targets are
        // kept here with the track's index and bound once the asset is loaded.
        std::vector<std::pair<int, engine::Object*>> explicitBindings;
        // Each pass adds exactly one track, so i is also the track's place in the list. 4 tracks
        // give one of each kind, 64 give 16 of each.
        for (int i = 0; i < tracks; ++i) {
            std::string name = "Track" + std::to_string(i);
            switch (i % 4) {
                case 0: {
                    // Clips start every 0.5 s and last 0.75 s, so neighbours overlap for 0.25 s:
                    // clip 0 runs to 0.75 and clip 1 starts at 0.5. The last one ends at 999.5 +
                    // 0.75 = 1000.25 s.
                    nlohmann::json clips = nlohmann::json::array();
                    for (int c = 0; c < 2000; ++c)
                        clips.push_back(
                            {{"start", c * 0.5}, {"duration", 0.75}, {"shot", c % 2 ? "ShotA" : "ShotB"}});
                    list.push_back({{"name", name}, {"kind", "camera"}, {"clips", clips}});
                    explicitBindings.emplace_back(i, blender);
                    break;
                }
                case 1: {
                    auto* animator = world_.CreateObject(name)->AddComponent<engine::Animator>();
                    animator->controller = engine::AssetRef<engine::AnimatorController>("C/c");
                    list.push_back({{"name", "Cast/" + name},
                                    {"kind", "animation"},
                                    {"clips", {{{"start", 0}, {"duration", 1e5}, {"state", "talk"}}}}});
                    explicitBindings.emplace_back(i, animator);
                    break;
                }
                case 2:
                    world_.CreateObject(name);
                    list.push_back({{"name", name},
                                    {"kind", "activation"},
                                    {"binding", name},
                                    {"clips", {{{"start", 0}, {"duration", 1e5}}}}});
                    break;
                case 3: {
                    world_.CreateObject(name)->AddComponent(std::string_view("Flag"));
                    nlohmann::json clips = nlohmann::json::array();
                    // The values alternate, so each clip start flips the field: true at 0, false
                    // at 0.25, true at 0.5, which is a change every 30 ticks.
                    for (int c = 0; c < 2000; ++c)
                        clips.push_back({{"start", c * 0.25}, {"field", "on"}, {"value", c % 2 == 0}});
                    list.push_back({{"name", name},
                                    {"kind", "field"},
                                    {"type", "Bench.Flag"},
                                    {"binding", name},
                                    {"clips", clips}});
                    break;
                }
            }
        }
        player_ = world_.CreateObject("Director")->AddComponent<engine::TimelinePlayer>();
        // Playback must wait for the explicit Play below, after the bindings are in place.
        player_->playOnAwake = false;
        player_->asset.asset =
            engine::TimelineAsset::FromJson({{"kind", "timeline"}, {"tracks", list}}, "bench");
        auto outputs = player_->Outputs();
        // Targets are matched by position, which relies on Outputs() listing the tracks in the
        // order of the JSON list.
        for (auto [index, target] : explicitBindings)
            player_->SetBinding(*outputs[static_cast<size_t>(index)].track, target);
        // The world steps only this once. From here on the player alone is ticked, so the world's
        // own frame is not part of the measurement.
        world_.Step(kFrame);
        player_->Play();
        // 240 ticks of 1/120 s make 2 s, enough to pass several camera and field clips and their
        // blends.
        for (int i = 0; i < 240; ++i)
            player_->Tick(kFrame);  // warm: every track has driven its target
    }
    ~Cutscene() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    engine::TimelinePlayer& Player() { return *player_; }

private:
    std::filesystem::path folder_;
    engine::World world_;
    // Owned by world_, so it is valid only as long as that member lives.
    engine::TimelinePlayer* player_ = nullptr;
};

void BM_TimelineFrame(benchmark::State& state) {
    Cutscene cutscene(static_cast<int>(state.range(0)));
    engine::TimelinePlayer& player = cutscene.Player();
    // Read after the scene is built and warmed, so that only the allocations of the ticks are
    // counted.
    const long before = embers::test::AllocationCount();
    for (auto _ : state)
        player.Tick(kFrame);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(embers::test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // A player that had stopped would make the ticks look cheaper than they are, so the run is
    // reported as an error instead.
    if (!player.IsPlaying()) state.SkipWithError("the timeline ended during the measurement");
}
// The iteration count is fixed to keep the run inside the clips: 100000 ticks are about 833 s, and
// with the 2 s of warming they end near 835 s, before the camera clips do at 1000.25 s.
BENCHMARK(BM_TimelineFrame)
    ->ArgName("tracks")
    ->Arg(4)
    ->Arg(64)
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
