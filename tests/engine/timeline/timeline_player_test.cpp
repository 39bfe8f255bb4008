// Playing timelines: when a player starts, what each kind of track does to its target over time, and
// how stopping and the end give every target back.

#include "engine/time/time.hpp"
#include "tests/engine/timeline/timeline_fixture.hpp"

namespace embers::test {
namespace {

using TimelinePlayerTest = TimelineFixture;

// Switches a player's automatic start off before the first frame, as a cut-scene manager does.
engine::TimelinePlayer* g_switchOff = nullptr;
// Reads the player from the global when Start runs, so the component can be added before the
// player exists. With a null global it does nothing.
struct SwitchOff : engine::Behaviour {
    void Start() override {
        if (g_switchOff) g_switchOff->playOnAwake = false;
    }
};

// The clip covers 1 s up to 2 s and no duration is written, so the timeline is 2 s long. The track
// looks for a scene object named Banner, which a test has to create if it wants to watch it.
constexpr const char* kBanner = R"({"kind": "timeline", "tracks": [
    {"name": "Banner", "kind": "activation", "binding": "Banner", "clips": [{"start": 1, "duration": 1}]}]})";

TEST_F(TimelinePlayerTest, PlayOnAwakeStartsAfterTheFirstFramesStartsSoSwitchingItOffThereWins) {
    WriteTimeline("Banner", kBanner);
    for (bool switcherFirst : {true, false}) {
        SCOPED_TRACE(switcherFirst ? "switched off by a behaviour made before the player" : "made after");
        engine::SceneObject* holder = world.CreateObject("Holder");
        if (switcherFirst) holder->AddComponent<SwitchOff>();
        engine::TimelinePlayer* player = MakePlayer("Timelines/Banner", true);
        g_switchOff = player;
        if (!switcherFirst) holder->AddComponent<SwitchOff>();
        Frames(8);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->Time(), 0);
        g_switchOff = nullptr;
        world.Destroy(holder);
        world.Destroy(&player->Owner());
        Frames(1);
    }
    engine::TimelinePlayer* automatic = MakePlayer("Timelines/Banner", true);
    EXPECT_FALSE(automatic->IsPlaying()) << "not inside the frame that made it";
    Frames(1);
    EXPECT_TRUE(automatic->IsPlaying());
}

// Notes the player's time in the update and late-update phases of each frame.
struct TimeWatcher : engine::Behaviour {
    engine::TimelinePlayer* player = nullptr;
    std::vector<std::pair<double, double>> seen;  // (in Update, in LateUpdate)
    void Update() override { seen.emplace_back(player->Time(), -1); }
    // Completes the entry made by Update in the same frame; back() needs that entry to exist, so
    // Update has to run first.
    void LateUpdate() override { seen.back().second = player->Time(); }
};

TEST_F(TimelinePlayerTest, PlayersMoveOnAfterTheUpdatesAndBeforeTheLateUpdates) {
    WriteTimeline("Banner", kBanner);
    world.CreateObject("Banner");
    engine::TimelinePlayer* player = MakePlayer("Timelines/Banner");
    auto* watcher = world.CreateObject("Watcher")->AddComponent<TimeWatcher>();
    watcher->player = player;
    Frames(1);
    player->Play();
    Frames(2);
    using Seen = std::vector<std::pair<double, double>>;
    // The first frame runs before Play, hence 0 and 0. After Play a frame still shows the old time
    // in Update and a quarter second more in LateUpdate: 0 then 0.25, and next 0.25 then 0.5.
    EXPECT_EQ(watcher->seen, (Seen{{0, 0}, {0, 0.25}, {0.25, 0.5}}));
}

TEST_F(TimelinePlayerTest, ActivationAndFieldTracksDriveTheirStoredBindingsAndStopGivesThemBack) {
    // The clip at 2.5 is the last to end, so the timeline is 2.5 s long. The steps below finish at
    // 2.25, one frame earlier, so that Stop and not the end does the releasing and the word is
    // left unset.
    WriteTimeline("Show", R"({"kind": "timeline", "tracks": [
        {"name": "Banner", "kind": "activation", "binding": "Banner", "clips": [{"start": 1, "duration": 1}]},
        {"name": "Panel fields", "kind": "field", "type": "Test.Signal", "binding": "Panel", "clips": [
          {"start": 0, "field": "flag", "value": true},
          {"start": 1.5, "field": "level", "value": 0.5},
          {"start": 2.5, "field": "word", "value": "done"}]}]})");
    engine::SceneObject* banner = world.CreateObject("Banner");
    Signal* signal = world.CreateObject("Panel")->AddComponent<Signal>();
    engine::TimelinePlayer* player = MakePlayer("Timelines/Show");
    Frames(2);
    EXPECT_FALSE(player->IsPlaying()) << "nothing plays by itself";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first play" : "played again");
        // Put back by hand so the second round cannot pass on values the first one set.
        signal->flag = false;
        signal->level = 0;
        signal->word.clear();
        // Play applies time 0 at once: both checks below come before another frame runs, and the
        // banner, active until now, is already off.
        player->Play();
        EXPECT_TRUE(signal->flag) << "a clip at 0 sets its field as playing starts";
        EXPECT_FALSE(banner->ActiveSelf()) << "no clip covers 0";
        struct Step {
            double time;
            bool bannerOn;
            float level;
            const char* word;
        };
        // A clip includes its start and excludes its end: the banner is on at 1.0 and off again at
        // 2.0. A field clip sets its value once its start is reached, and the value stays: level
        // is 0.5 from 1.5 on.
        const Step steps[] = {{0.25, false, 0, ""},   {0.75, false, 0, ""},   {1.0, true, 0, ""},
                              {1.5, true, 0.5f, ""},  {1.75, true, 0.5f, ""}, {2.0, false, 0.5f, ""},
                              {2.25, false, 0.5f, ""}};
        double now = 0;
        for (const Step& step : steps) {
            // The step times are multiples of the quarter-second frame, so the cast loses nothing:
            // from 0.25 to 0.75 is 0.5 / 0.25 = 2 frames.
            Frames(static_cast<int>((step.time - now) / kFrame));
            now = step.time;
            SCOPED_TRACE(::testing::Message() << "at " << step.time);
            EXPECT_EQ(player->Time(), step.time);
            EXPECT_EQ(banner->ActiveSelf(), step.bannerOn);
            EXPECT_EQ(signal->level, step.level);
            EXPECT_EQ(signal->word, step.word);
        }
        player->Stop();
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->Time(), 0);
        EXPECT_TRUE(banner->ActiveSelf()) << "its own state again";
        EXPECT_EQ(signal->released, round + 1) << "the field track's target is told it was let go";
        EXPECT_EQ(signal->word, "") << "a clip never reached sets nothing";
    }
}

TEST_F(TimelinePlayerTest, TheEndReleasesEveryTargetAndTimeFollowsTheGameTimeFactor) {
    WriteTimeline("Banner", kBanner);
    engine::SceneObject* banner = world.CreateObject("Banner");
    banner->SetActive(false);
    engine::TimelinePlayer* player = MakePlayer("Timelines/Banner");
    Frames(1);
    player->Play();
    engine::Time::SetTimeScale(0.5f);
    // Four frames of 0.25 s at factor 0.5 move the player 4 x 0.125 = 0.5 s. Two more at full
    // speed reach 1.0, where the clip begins, and the last four reach the end at 2.0.
    Frames(4);
    EXPECT_EQ(player->Time(), 0.5) << "a second of frames at half speed";
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_TRUE(banner->ActiveSelf());
    Frames(4);
    EXPECT_FALSE(player->IsPlaying()) << "the timeline is 2 s long";
    EXPECT_FALSE(banner->ActiveSelf()) << "given back as it was";
    EXPECT_EQ(player->Time(), 0);
}

TEST_F(TimelinePlayerTest, CameraClipsEaseInBlendWhereTheyOverlapAndStopGivesTheFollowCameraBack) {
    // ShotA covers 0 to 2 and ShotB 1.5 to 3, so they overlap for half a second. From 3 to 3.5
    // there is a gap, and the last clip names a shot that the test does not create.
    WriteTimeline("Shots", R"({"kind": "timeline", "tracks": [
        {"name": "Main Camera", "kind": "camera", "clips": [
          {"start": 0, "duration": 2, "shot": "ShotA", "easeIn": 1},
          {"start": 1.5, "duration": 1.5, "shot": "ShotB"},
          {"start": 3.5, "duration": 0.5, "shot": "Nowhere"}]}]})");
    engine::Camera* camera = MakeCamera();
    MakeShot("ShotA", {9, 1}, 3);
    // Made with size 0, which leaves the camera at its own size; the views below expect own for
    // this shot.
    MakeShot("ShotB", {17, 1});
    engine::TimelinePlayer* player = MakePlayer("Timelines/Shots");
    // The track drives a blender but is handed the camera's object; the component of the right
    // type is looked up on it.
    player->SetBinding(Track(*player, "Main Camera"), &camera->Owner());
    EXPECT_EQ(player->Binding(Track(*player, "Main Camera")), blender) << "a camera object gives its blender";
    Frames(1);
    player->Play();
    EXPECT_EQ(log.Count("no shot named \"Nowhere\""), 1);
    const float own = camera->orthographicSize;
    struct View {
        double time;
        float x;
        float size;
    };
    // Halfway through the ease at 0.5, x is midway between 1 and 9, which is 5. At 1.75 half of
    // the overlap has passed, (1.75 - 1.5) / 0.5 = 0.5, so x is midway between 9 and 17, which is
    // 13. Sizes are averaged in the same way.
    const View views[] = {
        {0, 1, own},  // easing in from the default shot
        {0.5, 5, (own + 3) / 2},
        {1.0, 9, 3},  // ShotA
        {1.5, 9, 3},  // ShotB starts: the overlap blends from A to B
        {1.75, 13, (3 + own) / 2},
        {2.0, 17, own},  // ShotB alone
        {3.25, 1, own},  // no clip: the default shot
        {3.75, 1, own},  // a shot that is not in the scene shows the default
    };
    double now = 0;
    for (const View& view : views) {
        Frames(static_cast<int>((view.time - now) / kFrame));
        now = view.time;
        SCOPED_TRACE(::testing::Message() << "at " << view.time);
        EXPECT_FLOAT_EQ(camera->Center().x, view.x);
        EXPECT_FLOAT_EQ(camera->Center().y, 1);
        EXPECT_FLOAT_EQ(camera->ViewSize().y, 2 * view.size);
    }
    // Still driven at 3.75 although the default view shows: a clip with a missing shot does not
    // release the camera.
    EXPECT_TRUE(blender->IsDriven());
    player->Stop();
    EXPECT_FALSE(blender->IsDriven());
    EXPECT_EQ(camera->Center(), camera->OwnCenter());
    EXPECT_EQ(camera->ViewSize(), camera->OwnViewSize());
}

TEST_F(TimelinePlayerTest, AnAnimationTrackHoldsTheAnimatorInItsStatesAndStopHandsItBack) {
    WriteTimeline("Talk", R"({"kind": "timeline", "duration": 3, "tracks": [
        {"name": "Cast/Guide", "kind": "animation", "clips": [{"start": 0.5, "duration": 1.5, "state": "talk"}]}]})");
    engine::Animator* animator = MakeAnimator();
    engine::TimelinePlayer* player = MakePlayer("Timelines/Talk");
    player->SetBinding(Track(*player, "Cast/Guide"), animator);
    Frames(1);
    player->Play();
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "idle") << "before its clip the animator is its own";
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "talk") << "shown in the frame the clip starts";
    EXPECT_EQ(animator->CurrentFrame(), "S/talk_0");
    // Stays pending while the track holds the animator, and is used in the first frame after Stop
    // to go from idle to wave.
    animator->SetTrigger("go");
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "talk") << "its own transitions wait while it is driven";
    // The clip began at 0.5 and the time is 1.0, so 0.5 s x 2 frames a second gives index 1, the
    // second frame.
    EXPECT_EQ(animator->CurrentFrame(), "S/talk_1") << "half a second into a two-frame-a-second state";
    Frames(4);
    EXPECT_EQ(animator->CurrentStateName(), "talk") << "after its clip it holds the last pose";
    player->Stop();
    EXPECT_EQ(animator->CurrentStateName(), "idle") << "back to its own states";
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "wave") << "and they run again";
}

TEST_F(TimelinePlayerTest, AnUnboundTrackPlaysNothing) {
    // Two tracks are left without a SetBinding call although objects that share their names exist,
    // which shows that a track's name does not bind it. The third stores a name that no object
    // has.
    WriteTimeline("Loose", R"({"kind": "timeline", "tracks": [
        {"name": "Main Camera", "kind": "camera", "clips": [{"start": 0, "duration": 1, "shot": "ShotA"}]},
        {"name": "Guide", "kind": "animation", "clips": [{"start": 0, "duration": 1, "state": "talk"}]},
        {"name": "Gone", "kind": "activation", "binding": "Gone", "clips": [{"start": 0, "duration": 1}]}]})");
    MakeCamera();
    MakeShot("ShotA", {9, 1});
    engine::Animator* animator = MakeAnimator();
    engine::TimelinePlayer* player = MakePlayer("Timelines/Loose");
    Frames(1);
    player->Play();
    Frames(2);
    EXPECT_FALSE(blender->IsDriven());
    EXPECT_FALSE(animator->IsDriven());
    EXPECT_EQ(log.Count("nothing named \"Gone\""), 1);
    EXPECT_EQ(player->Binding(Track(*player, "Gone")), nullptr);

    // An animation track needs an Animator, so the blender is refused with a report and the
    // binding stays null.
    player->SetBinding(Track(*player, "Guide"), blender);
    EXPECT_EQ(log.Count("cannot drive the object given"), 1);
    EXPECT_EQ(player->Binding(Track(*player, "Guide")), nullptr);
}

}  // namespace
}  // namespace embers::test
