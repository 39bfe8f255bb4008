// What the first controller to touch the game architecture finds.

#include <gtest/gtest.h>

#include "game/achievements/achievement_system.hpp"
#include "game/core/game_events.hpp"
#include "tests/game/core/game_architecture_fixture.hpp"

namespace {

using core_test::GameArchitectureTest;

TEST_F(GameArchitectureTest, TheFirstAccessFindsEveryModelInitialisedWithItsDefaults) {
    // The test body does no set-up of its own: this access has to be enough for the models to be
    // created and initialised.
    embers::GameRootArchitecture& architecture = embers::GameRootArchitecture::Interface();

    ASSERT_TRUE(architecture.IsInitialised());
    auto* player = architecture.GetModel<embers::PlayerState>();
    auto* game = architecture.GetModel<embers::GameState>();
    auto* achievements = architecture.GetModel<embers::AchievementAppModel>();
    // A fatal check, because the lines below dereference all three pointers.
    ASSERT_TRUE(player && game && achievements);
    EXPECT_TRUE(player->IsInitialised() && game->IsInitialised() && achievements->IsInitialised());

    // These are the values a new game starts from, before any save is applied: full tables would
    // mean state had leaked in from elsewhere.
    EXPECT_EQ(player->GetHealth(), 100);
    EXPECT_TRUE(player->GetBackPack().empty());
    EXPECT_EQ(player->GetScene(), "");
    EXPECT_EQ(player->GetPosition(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(game->GetGameTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(game->GetMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(game->GetSoundVolume(), 0.5f);
    EXPECT_TRUE(achievements->GetAchievementDict().empty());
    EXPECT_TRUE(achievements->GetEventFrequencyDict().empty());
    EXPECT_TRUE(achievements->GetAchievementList().empty());
}

TEST_F(GameArchitectureTest, TheAchievementSystemIsAlreadySubscribedAfterTheFirstAccess) {
    embers::GameRootArchitecture& architecture = embers::GameRootArchitecture::Interface();

    auto* system = architecture.GetSystem<embers::AchievementSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsInitialised());
    // The test has subscribed nothing itself, so the one handler comes from start-up. With none,
    // the first pick-up would go uncounted; with two, an event would be handled twice.
    EXPECT_EQ(architecture.SubscriberCount<embers::EventTrigeerEvent>(), 1u);

    // Shows that the subscription works and is not merely registered: one counted event gives one
    // entry in the table.
    architecture.Publish(embers::EventTrigeerEvent{"Collect:firewood"});
    EXPECT_EQ(Achievements().GetEventFrequencyDict().size(), 1u);
}

}  // namespace
