// The dark room's zone: the scene's global light fades out while the player is inside and back when it
// leaves, on the real physics with the shipped player in Level1.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/scene/template_asset.hpp"
#include "game/mechanics/dark_zone.hpp"
#include "tests/game/mechanics/mechanics_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

// Moves the shipped player in and out of a dark zone at x 10 and reads the global light's
// intensity some frames later. Zone builds the prefab with the test's own light share and fade
// time; Teleport(10) puts the player inside and Teleport(-5) outside. Frames have to run after
// each move before the zone notices it and the light follows.
class DarkZones : public MechanicsTest {
protected:
    DarkZone& Zone(float ambient, float fade) {
        // The scope lasts until the return, so the position and both tuning fields are set within
        // it.
        engine::World::BuildScope scope(game.World());
        engine::SceneObject* object = engine::Instantiate("Prefabs/Level/DarkZone");
        EXPECT_NE(object, nullptr);
        object->SetPosition({10, 0, 0});
        auto* zone = object->GetComponent<DarkZone>();
        zone->ambientFactor = ambient;
        zone->fadeTime = fade;
        return *zone;
    }
    std::vector<engine::GlobalLight2D*> Globals() {
        return game.World().FindObjectsOfType<engine::GlobalLight2D>(true);
    }
    engine::Light2D& PlayerLight() { return *player->GetComponentInChildren<engine::Light2D>(); }
};

TEST_F(DarkZones, TheGlobalLightFadesToTheZonesShareInsideAndBackOutsideWhileThePlayersOwnLightStays) {
    auto globals = Globals();
    ASSERT_EQ(globals.size(), 1u) << "Level1's backdrop has one";
    // Both intensities are copied before the zone exists, so they are the undimmed values that
    // later checks compare with.
    const float full = globals[0]->intensity;
    const float own = PlayerLight().intensity;
    DarkZone& zone = Zone(0.2f, 0.5f);
    game.Frames(3);
    EXPECT_EQ(globals[0]->intensity, full) << "outside, nothing changes";

    Teleport(10);
    // Six frames must be shorter than the 0.5 s fade to catch the light halfway; the 120 below
    // must be longer.
    game.Frames(6);
    EXPECT_TRUE(zone.PlayerInside());
    EXPECT_LT(globals[0]->intensity, full);
    EXPECT_GT(globals[0]->intensity, full * 0.2f) << "a fade, not a switch";
    game.Frames(120);
    EXPECT_NEAR(globals[0]->intensity, full * 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(zone.Level(), 0.2f);
    EXPECT_EQ(PlayerLight().intensity, own);

    Teleport(-5);
    game.Frames(120);
    EXPECT_FALSE(zone.PlayerInside());
    EXPECT_NEAR(globals[0]->intensity, full, 1e-4);
}

TEST_F(DarkZones, WithoutAFadeTimeTheLightGoesAtOnceAndASceneWithoutGlobalLightIsReported) {
    DarkZone& zone = Zone(0.0f, 0.0f);
    game.Frames(2);
    Teleport(10);
    game.Frames(6);
    EXPECT_EQ(Globals()[0]->intensity, 0.0f);
    Teleport(-5);
    game.Frames(6);

    engine::Destroy(&zone.Owner());
    for (engine::GlobalLight2D* light : Globals())
        engine::Destroy(&light->Owner());
    game.Frames(1);
    // The capture has to begin before the second zone is made, or its report would be missed.
    LogCapture log;
    DarkZone& second = Zone(0.0f, 0.5f);
    game.Frames(2);
    EXPECT_EQ(log.Count("场景里没有全局光，暗区不会变暗"), 1);
    Teleport(10);
    game.Frames(90);
    EXPECT_TRUE(second.PlayerInside()) << "the player walks in all the same";
    // The zone's own level still fades to its share of 0, though there is no light to apply it to.
    EXPECT_EQ(second.Level(), 0.0f);
}

}  // namespace
}  // namespace embers::test
