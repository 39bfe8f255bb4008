#include <cmath>

#include "engine/render/sprite_renderer.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_state.hpp"
#include "game/core/speed_up_command.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "tests/game/player/play_fixture.hpp"

namespace embers::test {
namespace {

using Tavrin::AudioManager;
class PlayerControllerTest : public PlayTest {
protected:
    // Drops the player from above the floor and stops 4 or 5 frames (about 0.04 s) before it lands.
    void DropToJustBeforeLanding() {
        auto fallFrames = [&] {
            Teleport(0, 1.5f);
            int frames = 0;
            do {
                game.Frames(1);
                ++frames;
            } while (!controller->onGrounded && frames < 240);
            return frames;
        };
        // The physics steps fall differently across frames from one drop to the next: a frame either way.
        int frames = std::min(fallFrames(), fallFrames());
        Teleport(0, 1.5f);
        game.Frames(frames - 5);
        ASSERT_FALSE(controller->onGrounded);
    }
};

TEST_F(PlayerControllerTest, RunningFollowsTheStickAndReleasingStopsAtOnce) {
    Move(1, 0);
    game.Frames(10);
    EXPECT_FLOAT_EQ(body->Velocity().x, controller->speed);
    EXPECT_EQ(animator->GetInteger("walk"), 1);
    EXPECT_TRUE(AudioManager::GetAudioSourcePlayingState("walk"));

    // Only a stick at (0, 0) stops the run; with x at 0 and y at 1 the previous speed, animation
    // and state stay as they were.
    Move(0, 1);  // straight up: neither runs nor stops
    game.Frames(3);
    EXPECT_FLOAT_EQ(body->Velocity().x, controller->speed);
    EXPECT_EQ(animator->GetInteger("walk"), 1);

    Move(0, 0);
    game.Frames(1);
    EXPECT_FLOAT_EQ(body->Velocity().x, 0);
    EXPECT_EQ(animator->GetInteger("walk"), 0);
    EXPECT_FALSE(AudioManager::GetAudioSourcePlayingState("walk"));
}

TEST_F(PlayerControllerTest, JumpingNeedsTheGroundAndReplacesTheVerticalVelocity) {
    LogCapture log;
    controller->OnJump();
    EXPECT_FLOAT_EQ(body->Velocity().y, controller->jumpForce);
    EXPECT_TRUE(controller->isJump);
    EXPECT_TRUE(animator->GetBool("IsJump"));
    game.Frames(10);
    ASSERT_FALSE(controller->onGrounded);
    // Compared after the second OnJump with no frame between, so gravity cannot account for any
    // difference.
    float rising = body->Velocity().y;
    controller->OnJump();  // in the air: nothing
    EXPECT_FLOAT_EQ(body->Velocity().y, rising);

    ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded && !controller->isJump; }, 240));
    EXPECT_FALSE(animator->GetBool("IsJump"));
    EXPECT_GT(log.Count("触发了jumpvel0"), 5) << "every frame of the fall";
    // The shorter text is a prefix of the longer one, so the check ties the two counts together
    // instead of expecting a bare 1.
    EXPECT_EQ(log.Count("触发了jump"), log.Count("触发了jumpvel0") + 1);
}

TEST_F(PlayerControllerTest, WithoutGraceOrBufferAJumpNeedsTheGroundAtThatMoment) {
    // The defaults: the moment after walking off the floor's end, and the moment before landing.
    controller->jumpGraceTime = 0;
    controller->jumpBufferTime = 0;
    Teleport(49.5f);
    Move(1, 0);
    ASSERT_TRUE(game.FramesUntil([&] { return !controller->onGrounded; }, 120));
    game.Frames(1);
    controller->OnJump();
    game.Frames(1);
    EXPECT_FALSE(controller->isJump) << "no grace";

    Move(0, 0);
    DropToJustBeforeLanding();
    controller->OnJump();
    ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded; }, 60));
    game.Frames(2);
    EXPECT_FALSE(controller->isJump) << "no buffer";
    EXPECT_LE(body->Velocity().y, 0.01f);
}

TEST_F(PlayerControllerTest, TheGraceIsNoSecondJumpAndTheBufferIsNoJumpAfterDeath) {
    ASSERT_GT(controller->jumpGraceTime, 0) << "the shipped player's";
    LogCapture log;
    controller->OnJump();
    game.Frames(3);
    ASSERT_FALSE(controller->onGrounded);
    controller->OnJump();  // within the grace time of the take-off, but a jump is already in the air
    EXPECT_EQ(log.Count("触发了jump") - log.Count("触发了jumpvel0"), 1);

    ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded && !controller->isJump; }, 240));
    DropToJustBeforeLanding();
    controller->OnJump();  // buffered...
    Player().SetHealth(1);
    GameRootArchitecture::Interface().Send(DecreaseHealthCommand(5));  // ...and then the character dies
    ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded; }, 60));
    game.Frames(2);
    EXPECT_FALSE(controller->isJump);
}

TEST_F(PlayerControllerTest, TheLandingSoundPlaysOnceAtTouchDownUnlessTheJumpSoundStillPlays) {
    LogCapture log;
    Teleport(0, 2);  // a drop of about 2.4 units, long after any jump sound
    ASSERT_TRUE(game.FramesUntil([&] { return !controller->onGrounded; }));
    ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded; }));
    game.Frames(60);
    EXPECT_EQ(log.Count("播放了落地音效"), 1);

    log.Clear();
    controller->OnJump();
    AudioManager::PlayAudio("jump", false);  // hold the jump sound on through the landing
    game.Frames(2);
    Teleport(0, -0.3f);
    AudioManager::PlayAudio("jump", false);
    ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded; }));
    EXPECT_EQ(log.Count("播放了落地音效"), 0);
}

TEST_F(PlayerControllerTest, TheDashMovesAlongTheStickEndsSlowMotionAndCoolsDownInGameTime) {
    auto& architecture = GameRootArchitecture::Interface();
    architecture.Send(ChangeGameScale(0.5f));
    Move(1, 1);
    game.Frames(1);
    architecture.Send(SpeedUpCommand());
    // A keyboard diagonal dashes as far as a touch stick's: along the diagonal at the dash speed.
    EXPECT_FLOAT_EQ(body->Velocity().x, controller->speedUpForce * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(body->Velocity().y, controller->speedUpForce * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend2"), 1);
    EXPECT_FLOAT_EQ(architecture.GetModel<GameState>()->GetGameTimeScale(), 1) << "the dash ends slow motion";
    EXPECT_TRUE(controller->IsSpeedUp());

    architecture.Send(ChangeGameScale(0.5f));  // back in slow motion: the cool-down stretches
    Move(-1, 0);
    game.Frames(1);
    architecture.Send(SpeedUpCommand());
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1) << "a dash during the cool-down changes nothing";

    float wait = controller->SpeedUpTime + controller->SpeedUpCDTime;
    int frames = static_cast<int>(wait / 0.5f / GameWorld::kFrameTime);
    game.Frames(frames - 6);
    EXPECT_FALSE(controller->CanSpeedUp());
    game.Frames(12);
    EXPECT_TRUE(controller->CanSpeedUp());
}

TEST_F(PlayerControllerTest, ADashWithTheStickReleasedOnlyResetsTheBlendFloats) {
    // A value other than 0 is needed to see the reset. With no direction there is no dash, and so
    // no cool-down begins.
    animator->SetFloat("Blend", 0.7f);
    Move(0, 0);
    game.Frames(1);
    GameRootArchitecture::Interface().Send(SpeedUpCommand());
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0);
    EXPECT_TRUE(controller->CanSpeedUp()) << "no cool-down";
}

TEST_F(PlayerControllerTest, TheDashKeyDashesOnlyWhileTheDashButtonIsOffered) {
    LogCapture log;
    Move(1, 0);
    game.Command("dash");  // at the normal time factor the button is hidden: nothing
    game.Frames(2);
    EXPECT_EQ(log.Count("3C正常执行了冲刺行为"), 0);
    EXPECT_FLOAT_EQ(body->Velocity().x, controller->speed);

    GameRootArchitecture::Interface().Send(ChangeGameScale(0.8f));
    game.Command("dash");
    game.Frames(1);
    EXPECT_EQ(log.Count("3C正常执行了冲刺行为"), 1);
    EXPECT_TRUE(controller->IsSpeedUp());
    EXPECT_FLOAT_EQ(GameRootArchitecture::Interface().GetModel<GameState>()->GetGameTimeScale(), 1);
}

TEST_F(PlayerControllerTest, ThePlayerPlaysOnWhenTheComponentsItsBehavioursHoldAreRemoved) {
    // The controller and the vitals hold the body, the sprite and the animator across frames; a removed
    // one reads as absent and only its part of the behaviour stops.
    for (auto remove :
         {+[](engine::SceneObject& p) -> engine::Component* { return p.GetComponent<engine::Animator>(); },
          +[](engine::SceneObject& p) -> engine::Component* {
              return p.GetComponent<engine::SpriteRenderer>();
          },
          +[](engine::SceneObject& p) -> engine::Component* {
              return p.GetComponent<engine::Rigidbody2D>();
          }}) {
        game.World().Destroy(remove(*player));
        game.Frames(2);  // the removed component's memory is released at the end of the frame
        Move(1, 0);
        game.Frames(3);
        controller->OnJump();
        GameRootArchitecture::Interface().Send(ChangeGameScale(0.5f));
        GameRootArchitecture::Interface().Send(SpeedUpCommand());
        game.Frames(3);
    }
    EXPECT_EQ(player->GetComponent<engine::Rigidbody2D>(), nullptr);
    LogCapture log;
    Player().SetHealth(1);
    GameRootArchitecture::Interface().Send(DecreaseHealthCommand(5));
    game.Frames(2);
    EXPECT_TRUE(controller->IsDead());
    EXPECT_EQ(log.Count("存储前检查backpack内部情况"), 1) << "the death still saves";
}

}  // namespace
}  // namespace embers::test
