/*
 * Runs coroutines on a behaviour and checks in which frame each step resumes. RoutineOwner's
 * routines append the current frame number to a list at each step, and the fixture's Frames
 * advances the world by a fixed real time, so waits can be measured as differences between frame
 * numbers. The tests cover game time under a changed or paused time factor, real time, waits for a
 * frame or a condition, and how routines end. The time factor is shared state, so tests that
 * change it set it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace embers::test {
namespace {

struct RoutineOwner : engine::Behaviour {
    std::vector<long> frames;  // the frame of every step the routine ran

    // Records once before the wait and once after it, so two entries mean that the wait has ended.
    engine::Routine Seconds(float seconds) {
        frames.push_back(engine::Time::FrameCount());
        co_await engine::WaitSeconds{seconds};
        frames.push_back(engine::Time::FrameCount());
    }
    engine::Routine RealSeconds(float seconds) {
        co_await engine::WaitRealSeconds{seconds};
        frames.push_back(engine::Time::FrameCount());
    }
    engine::Routine EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            frames.push_back(engine::Time::FrameCount());
            co_await engine::NextFrame{};
        }
    }
    // Writes to a list outside the component, so the test can still read it after the owner is
    // destroyed. The loop has no exit of its own and ends only when the routine is stopped.
    static engine::Routine CountFrames(std::vector<long>* out) {
        while (true) {
            out->push_back(engine::Time::FrameCount());
            co_await engine::NextFrame{};
        }
    }
    // The condition reads the flag through the pointer at each check, so the flag must live as
    // long as the routine waits.
    engine::Routine Until(bool* flag) {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        frames.push_back(engine::Time::FrameCount());
    }
    engine::Routine StopsItself() {
        frames.push_back(engine::Time::FrameCount());
        co_await engine::NextFrame{};
        // Stopping takes effect at the next wait, not here: the line below still runs and records
        // its frame.
        StopAllRoutines();
        frames.push_back(engine::Time::FrameCount());
        co_await engine::NextFrame{};
        frames.push_back(-1);  // never reached
    }
};

class RoutineTest : public ::testing::Test {
protected:
    engine::World world;
    // The initialiser uses the world, which therefore has to be declared first.
    RoutineOwner* owner = world.CreateObject("owner")->AddComponent<RoutineOwner>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    world.Step(0.1f);  // frame 0
    owner->StartRoutine(owner->Seconds(1.0f));
    // StartRoutine runs the body up to its first co_await before returning, so frame 0 is recorded
    // without another step.
    EXPECT_EQ(owner->frames, (std::vector<long>{0}));
}

TEST_F(RoutineTest, GameSecondsStretchWithTheTimeFactor) {
    // (time factor, frames of 0.1 s real time until a 1 s game-time wait ends)
    const std::pair<float, long> cases[] = {{1.0f, 10}, {0.5f, 20}, {2.0f, 5}};
    for (auto [factor, expectedFrames] : cases) {
        owner->frames.clear();
        engine::Time::SetTimeScale(factor);
        // Runs one frame at the new factor before the start frame is read, so the wait is measured
        // from there.
        world.Step(0.1f);
        long start = engine::Time::FrameCount();
        owner->StartRoutine(owner->Seconds(1.0f));
        // Enough for the slowest case: at factor 0.5 a frame brings 0.05 s of game time, so 1 s
        // takes 20 frames; at factor 2 it takes 5.
        Frames(30);
        ASSERT_EQ(owner->frames.size(), 2u) << "factor " << factor;
        EXPECT_EQ(owner->frames[1] - start, expectedFrames) << "factor " << factor;
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, ChangingTheFactorMidWaitChangesTheRemainingWait) {
    world.Step(0.1f);
    long start = engine::Time::FrameCount();
    owner->StartRoutine(owner->Seconds(1.0f));
    Frames(5);  // 0.5 s game time passed
    engine::Time::SetTimeScale(0.5f);
    Frames(20);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(owner->frames.size(), 2u);
    EXPECT_EQ(owner->frames[1] - start, 15);  // 5 frames, then 10 frames at half speed
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeFactor) {
    world.Step(0.1f);
    long start = engine::Time::FrameCount();
    engine::Time::SetTimeScale(0.25f);
    owner->StartRoutine(owner->RealSeconds(1.0f));
    // Would be too few if the factor counted: at 0.25 a game-time wait of 1 s needs 40 frames, a
    // real one 10.
    Frames(15);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(owner->frames.size(), 1u);
    EXPECT_EQ(owner->frames[0] - start, 10);
}

TEST_F(RoutineTest, APauseHoldsGameTimeAndGivesBackTheFactorItFound) {
    struct Physics : engine::Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* physics = world.CreateObject("physics")->AddComponent<Physics>();
    engine::Time::SetTimeScale(0.5f);
    world.Step(0.1f);
    long start = engine::Time::FrameCount();
    owner->StartRoutine(owner->Seconds(1.0f));
    // A second owner keeps the real-time routine's entries apart from those of the game-time wait.
    auto* real = world.CreateObject("real")->AddComponent<RoutineOwner>();
    real->StartRoutine(real->RealSeconds(1.0f));
    Frames(10);  // 0.5 s of game time
    int stepsBefore = physics->steps;
    double gameTime = engine::Time::GameTime();

    engine::Time::SetPaused(true);
    Frames(30);
    EXPECT_EQ(engine::Time::DeltaTime(), 0);
    // Compared exactly, as a paused frame must add nothing at all to game time.
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    EXPECT_EQ(physics->steps, stepsBefore) << "no physics step falls due";
    EXPECT_EQ(owner->frames.size(), 1u) << "the game-time wait stands still";
    EXPECT_EQ(real->frames.size(), 1u) << "real time goes on";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);

    engine::Time::SetPaused(false);
    Frames(10);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(owner->frames.size(), 2u);
    // 10 frames at factor 0.5 give 0.5 s, the 30 paused ones give nothing, and 10 more give the
    // remaining 0.5 s.
    EXPECT_EQ(owner->frames[1] - start, 10 + 30 + 10)
        << "the wait resumed where it stood, at the same factor";
}

TEST_F(RoutineTest, NextFrameNeverResumesInTheSameFrameAndUntilWaitsForItsCondition) {
    world.Step(0.1f);
    owner->StartRoutine(owner->EveryFrame(3));
    Frames(4);
    // Frame 0 comes from inside StartRoutine; the later entries are one frame apart, and the
    // fourth step adds nothing because the loop is over.
    EXPECT_EQ(owner->frames, (std::vector<long>{0, 1, 2}));

    owner->frames.clear();
    bool flag = false;
    owner->StartRoutine(owner->Until(&flag));
    Frames(3);
    EXPECT_TRUE(owner->frames.empty());
    // The condition is looked at again in each frame, so one step after the change is enough.
    flag = true;
    Frames(1);
    EXPECT_EQ(owner->frames.size(), 1u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    std::vector<long> frames;
    world.Step(0.1f);
    owner->StartRoutine(RoutineOwner::CountFrames(&frames));
    Frames(2);
    // One entry from StartRoutine and one from each of the two frames.
    EXPECT_EQ(frames.size(), 3u);
    world.Destroy(&owner->Owner());
    Frames(3);
    EXPECT_EQ(frames.size(), 3u) << "a routine is not resumed once its owner is destroyed";
}

TEST_F(RoutineTest, ARoutineMayStopAllRoutinesOfItsOwnerFromInside) {
    world.Step(0.1f);
    // Started first, so in frame 1 it resumes first and stops the other routine before that one
    // gets its turn.
    owner->StartRoutine(owner->StopsItself());
    owner->StartRoutine(owner->EveryFrame(10));
    Frames(4);
    // StopsItself: frame 0, then frame 1 (after StopAllRoutines it runs to its next wait and ends);
    // EveryFrame: frame 0 only, because it was stopped in frame 1 before its turn.
    EXPECT_EQ(owner->frames, (std::vector<long>{0, 0, 1}));
}

}  // namespace
}  // namespace embers::test
