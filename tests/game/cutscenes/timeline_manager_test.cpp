// The cut-scene manager: how it binds a timeline's tracks to the scene, and its start and stop buttons.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/render/camera_shot.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/timeline/timeline_player.hpp"
#include "engine/ui/text.hpp"
#include "game/cutscenes/timeline_manager.hpp"
#include "game/ui/dialog_function.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

constexpr const char* kCutscene = R"({"kind": "timeline", "duration": 4, "tracks": [
    {"name": "Main Camera", "kind": "camera", "clips": [{"start": 0, "duration": 2, "shot": "ShotA"}]},
    {"name": "Cast/Guide/Body", "kind": "animation", "clips": [{"start": 0, "duration": 3, "state": "talk"}]},
    {"name": "Banner", "kind": "activation", "binding": "Banner", "clips": [{"start": 1, "duration": 2}]},
    {"name": "Typing", "kind": "field", "type": "Embers.DialogFunction", "binding": "Bubble",
     "clips": [{"start": 0.5, "field": "ifShow", "value": true}]}]})";

// Each test gets its own content folder and a world that reads from it. The usual order is
// BuildScene, then MakeManager, then at least one frame, as the manager does its set-up in that
// frame and has no player before it.
class TimelineManagerTest : public ::testing::Test {
protected:
    TimelineManagerTest() {
        for (const char* frame : {"S/idle_0", "S/talk_0"})
            content.Write(std::string(frame) + ".png", "");
        content.Write("C/guide.json", R"({"kind": "animatorController", "states": [
            {"name": "idle", "frames": ["S/idle_0"]}, {"name": "talk", "frames": ["S/talk_0"]}]})");
        content.Write("Timelines/Cut.json", kCutscene);
        // Created last, when the files it is to read have been written.
        game = std::make_unique<GameWorld>(content.Path());
    }

    engine::World& World() { return game->World(); }

    // The scene the cut-scene plays in: a camera with its blender, a shot, a guide with an animator, a
    // banner and a bubble.
    void BuildScene(bool camera = true, bool blender = true) {
        // The blender sits on the camera's object, so without a camera the second flag has no
        // effect and the member keeps its old value.
        if (camera) {
            engine::SceneObject* object = World().CreateObject("Main Camera");
            object->AddComponent<engine::Camera>();
            if (blender) this->blender = object->AddComponent<engine::CameraBlender>();
        }
        // The position (8, 2) is what the camera's centre is later compared with.
        World().CreateObject("ShotA")->AddComponent<engine::CameraShot>()->Owner().SetPosition({8, 2, 0});
        // The object is called Guide while the track is called Cast/Guide/Body. The names need not
        // match, because the manager is handed this animator directly.
        guide = World().CreateObject("Guide")->AddComponent<engine::Animator>();
        guide->controller = engine::AssetRef<engine::AnimatorController>("C/guide");
        banner = World().CreateObject("Banner");
        // Starts hidden, so that seeing it active proves that the activation clip ran.
        banner->SetActive(false);
        engine::SceneObject* bubble = World().CreateObject("Bubble");
        World().CreateObject("Text", bubble)->AddComponent<engine::Text>();
        // The local object hides the member of the same name, hence this->. The text child is
        // already there when the dialog component is added.
        this->bubble = bubble->AddComponent<DialogFunction>();
    }

    // Call it after BuildScene, which sets the guide that is passed on here. With withPlayer, the
    // object already has a player set to start by itself before the manager is added, and an empty
    // timeline name leaves the asset unset.
    TimelineManager* MakeManager(const std::string& timeline = "Timelines/Cut", bool withPlayer = false) {
        engine::SceneObject* object = World().CreateObject("Cutscene");
        if (withPlayer) object->AddComponent<engine::TimelinePlayer>()->playOnAwake = true;
        auto* manager = object->AddComponent<TimelineManager>();
        if (!timeline.empty()) manager->asset = engine::AssetRef<engine::TimelineAsset>(timeline);
        manager->animator = guide;
        return manager;
    }

    // Needs a manager that already has its player. Gives null for an unknown name, and the tests
    // dereference the result, so they must ask for tracks that the timeline has.
    const engine::TimelineTrack* Track(TimelineManager& manager, const std::string& name) {
        for (const engine::TimelineOutput& output : manager.Director()->Outputs()) {
            if (output.streamName == name) return output.track;
        }
        return nullptr;
    }

    // Counts the lines whose whole text equals the given one; a line that merely contains it does
    // not count.
    int Lines(const std::string& text) const {
        auto texts = log.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    // Members are destroyed in reverse order, so the folder declared here outlives the world that
    // reads from it.
    TempContent content;
    std::unique_ptr<GameWorld> game;
    LogCapture log;
    engine::CameraBlender* blender = nullptr;
    engine::Animator* guide = nullptr;
    engine::SceneObject* banner = nullptr;
    DialogFunction* bubble = nullptr;
};

TEST_F(TimelineManagerTest, EveryOutputIsLoggedAndTheCameraTrackBindsToTheMainCamerasBlender) {
    BuildScene();
    TimelineManager* manager = MakeManager();
    // Drops what building the scene has logged, as the whole log is compared below.
    log.Clear();
    game->Frames(1);
    // Each output logs its track, its name and the type it needs. The camera and animation tracks
    // add a fourth line, for the blender found and for the last part of the name, which makes 4 +
    // 4 + 3 + 3 = 14 lines.
    const std::vector<std::string> expected = {
        "track绑定对象Main Camera (camera track)",
        "对应track名称:Main Camera",
        "track需要的value类型Engine.Render.CameraBlender",
        "Main Camera (Engine.Render.CameraBlender)",
        "track绑定对象Cast/Guide/Body (animation track)",
        "对应track名称:Cast/Guide/Body",
        "track需要的value类型Engine.Animation.Animator",
        "Body",
        "track绑定对象Banner (activation track)",
        "对应track名称:Banner",
        "track需要的value类型Engine.Scene.SceneObject",
        "track绑定对象Typing (field track)",
        "对应track名称:Typing",
        "track需要的value类型Embers.DialogFunction",
    };
    EXPECT_EQ(log.Texts(), expected);
    engine::TimelinePlayer& player = *manager->Director();
    EXPECT_EQ(player.Binding(*Track(*manager, "Main Camera")), blender);
    EXPECT_EQ(player.Binding(*Track(*manager, "Cast/Guide/Body")), guide);
    EXPECT_EQ(player.Binding(*Track(*manager, "Banner")), nullptr) << "left to the asset's stored binding";
    // Before this call the banner's binding is null; starting is what resolves the names stored in
    // the asset.
    manager->OnStartButtonClick();
    EXPECT_EQ(player.Binding(*Track(*manager, "Banner")), banner) << "looked up when playing starts";
    EXPECT_EQ(player.Binding(*Track(*manager, "Typing")), bubble);
}

TEST_F(TimelineManagerTest, ACameraTrackStaysUnboundWithoutTheMainCameraOrItsBlender) {
    struct Case {
        const char* name;
        bool camera;
        bool blender;
        bool bound;
    };
    const Case cases[] = {{"both there", true, true, true},
                          {"no object named Main Camera", false, false, false},
                          {"a Main Camera without a blender", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<GameWorld>(content.Path());
        // BuildScene sets the member only when it makes a blender, so without this line it would
        // still point into the world just destroyed.
        blender = nullptr;
        BuildScene(c.camera, c.blender);
        TimelineManager* manager = MakeManager();
        game->Frames(1);
        EXPECT_EQ(manager->Director()->Binding(*Track(*manager, "Main Camera")) != nullptr, c.bound);
        EXPECT_EQ(manager->Director()->Binding(*Track(*manager, "Cast/Guide/Body")), guide)
            << "binding goes on with the next output";
    }
}

TEST_F(TimelineManagerTest, AnAnimationTrackLogsTheLastPartOfItsStreamName) {
    struct Case {
        const char* stream;
        const char* logged;
    };
    // The part after the last slash is logged: the whole name when there is no slash, and an empty
    // line when the name ends in one.
    const Case cases[] = {{"A/B/C", "C"}, {"NPC", "NPC"}, {"Cast/", ""}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        std::string path = "Timelines/Stream" + std::to_string(index++);
        content.Write(path + ".json", std::string(R"({"kind": "timeline", "tracks": [{"name": ")") +
                                          c.stream + R"(", "kind": "animation", "clips": []}]})");
        // The world is made anew for each case, after the case's timeline file has been written
        // under a name of its own.
        game = std::make_unique<GameWorld>(content.Path());
        BuildScene();
        MakeManager(path);
        log.Clear();
        game->Frames(1);
        // One track gives four lines, and the last part of the name is the fourth. The assertion
        // stops the test before the index below could run past the end.
        ASSERT_EQ(log.Texts().size(), 4u);
        EXPECT_EQ(log.Texts()[3], c.logged);
    }
}

TEST_F(TimelineManagerTest, AnAddedPlayerIsConfiguredLikeAnExistingOneAndNothingPlaysByItself) {
    // Both ways must end in the same state: a player that is already there is reused and has its
    // playOnAwake turned off, and a missing one is added.
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "a player already on the object, set to start by itself" : "no player");
        game = std::make_unique<GameWorld>(content.Path());
        BuildScene();
        TimelineManager* manager = MakeManager("Timelines/Cut", existing);
        // Time enough for a player that started by itself to be caught playing.
        game->Frames(30);
        engine::TimelinePlayer* player = manager->Director();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(manager->Owner().GetComponents<engine::TimelinePlayer>().size(), 1u);
        EXPECT_FALSE(player->playOnAwake);
        EXPECT_EQ(player->asset.Get(), manager->asset.Get());
        EXPECT_EQ(player->Binding(*Track(*manager, "Main Camera")), blender);
        EXPECT_FALSE(player->IsPlaying()) << "the cut-scene waits for its start button";
        EXPECT_FALSE(blender->IsDriven());
        EXPECT_FALSE(banner->ActiveSelf());
    }
}

TEST_F(TimelineManagerTest, StartStopAndStartAgainReplaysAndStopReleasesTheCameraAndTheAnimator) {
    BuildScene();
    TimelineManager* manager = MakeManager();
    game->Frames(1);
    engine::TimelinePlayer& player = *manager->Director();
    engine::Camera& camera = *blender->GetComponent<engine::Camera>();
    // The second round repeats every check, so anything that the first stop failed to release or
    // rewind would show. The time must again be 1.25 s, which means that a new start begins at 0
    // and does not resume.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first start" : "started again");
        log.Clear();
        manager->OnStartButtonClick();
        EXPECT_EQ(Lines("开启过场动画"), 1);
        // 150 frames make 1.25 s, so a frame lasts 1/120 s. That moment lies inside the camera,
        // animation and banner clips and after the typing was switched on.
        game->Frames(150);  // 1.25 s
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_NEAR(player.Time(), 1.25, 1e-3);
        EXPECT_EQ(camera.Center(), (engine::Vec2{8, 2})) << "the shot";
        EXPECT_TRUE(guide->IsDriven());
        EXPECT_EQ(guide->CurrentStateName(), "talk");
        EXPECT_TRUE(banner->ActiveSelf());
        EXPECT_TRUE(bubble->ifShow) << "the field track started the typing";
        manager->OnStopButtonClick();
        EXPECT_EQ(Lines("关闭过场动画"), 1);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_FALSE(blender->IsDriven());
        EXPECT_EQ(camera.Center(), camera.OwnCenter()) << "the follow camera's view is back";
        EXPECT_FALSE(guide->IsDriven());
        EXPECT_EQ(guide->CurrentStateName(), "idle") << "the animator is back in its own states";
        EXPECT_FALSE(banner->ActiveSelf());
        EXPECT_FALSE(bubble->ifShow) << "the bubble closes when its timeline stops";
        // Lets the world run with the cut-scene stopped before it is started again.
        game->Frames(10);
    }
}

TEST_F(TimelineManagerTest, WithoutATimelineItSaysSoAndNeitherBindsNorPlays) {
    BuildScene();
    TimelineManager* early = MakeManager();
    // No frame has run since the manager was made. The message for this differs from the one
    // further down by a single character (还), so counting one does not count the other.
    early->OnStartButtonClick();  // before its set-up: there is no player yet
    EXPECT_EQ(log.Count("Cutscene的TimelineManager还没有可播放的过场动画"), 1);

    // The first manager has no asset set, the second names a timeline with no file behind it; both
    // must behave the same.
    for (const char* timeline : {"", "Timelines/Missing"}) {
        SCOPED_TRACE(*timeline ? timeline : "no asset");
        game = std::make_unique<GameWorld>(content.Path());
        BuildScene();
        // Cleared before the manager is made, so its message is counted whether it comes on
        // creation or in the first frame.
        log.Clear();
        TimelineManager* manager = MakeManager(timeline);
        game->Frames(1);
        EXPECT_EQ(log.Count("Cutscene的TimelineManager没有可播放的过场动画"), 1);
        EXPECT_EQ(log.Count("track绑定对象"), 0);
        // The player is there even without a timeline, so the start below reaches a player that
        // has nothing to play.
        ASSERT_NE(manager->Director(), nullptr);
        EXPECT_FALSE(manager->Director()->playOnAwake);
        manager->OnStartButtonClick();
        game->Frames(5);
        EXPECT_FALSE(manager->Director()->IsPlaying());
        EXPECT_FALSE(blender->IsDriven());
        // Stopping is also called with nothing playing, to show that it needs no running
        // cut-scene.
        manager->OnStopButtonClick();
    }
}

}  // namespace
}  // namespace embers::test
