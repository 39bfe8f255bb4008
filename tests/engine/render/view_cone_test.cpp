// The view cone: the fan of what a light sees, cut short by walls, and the light that stops there.

#include <cmath>
#include <functional>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/view_cone.hpp"
#include "engine/render/view_fan.hpp"
#include "engine/scene/layers.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tilemap/tilemap_collider.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace embers::test {
namespace {

using engine::Vec2;

// Even-odd: whether a point lies inside a polygon.
bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
    // Counts how many edges a line going right from p crosses; an odd number means inside. An edge
    // counts only if its ends lie on different sides of p's height, which skips level edges and so
    // keeps the division from being by zero. For the square from (0, 0) to (2, 2) and p = (1, 1),
    // only the right edge lies beyond p, so the answer is true.
    bool inside = false;
    // j trails i and starts at the last point, which closes the polygon. For an empty polygon the
    // start value wraps round, but the loop never runs and the result is false.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The layer names are shared by the whole process, so the constructor saves the old ones before
// setting its own and the destructor puts them back for the tests that follow. "Walls" is at index
// 1, which SetLayer(1) and the mask 1u << 1 below rely on.
class ViewFanTest : public RenderFixture {
protected:
    ViewFanTest() : previousLayers_(engine::layers::Names()) {
        engine::layers::SetNames({"Default", "Walls"});
    }
    ~ViewFanTest() override { engine::layers::SetNames(previousLayers_); }

    // A solid box on the walls layer (or the default one).
    void Wall(Vec2 center, Vec2 size, bool onWallLayer = true) {
        // The size is the full extent about the centre: {3.5, 0} with {1, 2} covers x from 3 to 4
        // and y from -1 to 1.
        engine::SceneObject* wall = world.CreateObject("Wall");
        wall->SetPosition({center.x, center.y, 0});
        wall->SetLayer(onWallLayer ? 1 : 0);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    // Angles are in degrees, with 0 to the right and 90 up, and the fan opens half its angle to
    // each side. The origin is left at its default, (0, 0), so a cone compared with this fan has
    // to stand there.
    std::vector<Vec2> Fan(float facing = 0, float angle = 90, float radius = 5) {
        engine::ViewFanSettings settings;
        settings.facing = facing;
        settings.angle = angle;
        settings.radius = radius;
        settings.layerMask = 1u << 1;
        std::vector<Vec2> fan;
        engine::BuildViewFan(settings, scratch, fan);
        return fan;
    }

    // Reused by one BuildViewFan call after another, so a fan must not depend on what an earlier
    // one left in it.
    engine::ViewFanScratch scratch;

private:
    std::vector<std::string> previousLayers_;
};

TEST_F(ViewFanTest, TheFanStopsAtWallsOfItsLayersWithinItsRadiusAndAngle) {
    struct Probe {
        Vec2 at;
        bool seen;
    };
    struct Box {
        Vec2 center, size;
        bool onWallLayer = true;
    };
    struct Case {
        const char* name;
        std::vector<Box> walls;
        float facing, angle;
        std::vector<Probe> probes;
    };
    // Behind the one wall the shadow's edge runs from the origin through the corner (3, 1), so at
    // x = 4.5 it is at y = 1.5: (4.5, 0.5) is hidden and (4.5, 1.6) is seen. The thin wall's near
    // face covers about 1.1 degrees, less than the 2 between rays, yet points just above and below
    // it must stay visible. Facing 90 with an angle of 60 spans 60 to 120 degrees, so (2.5, 3) at
    // about 50 is outside. In the full circle the wall lies straight behind the facing, where the
    // fan's two ends meet.
    const Case cases[] = {
        {"open", {}, 0, 90, {{{4.9f, 0}, true}, {{3, 2.9f}, true}, {{5.1f, 0}, false}, {{-1, 0}, false}}},
        {"cut by one wall",
         {{{3.5f, 0}, {1, 2}}},
         0,
         90,
         {{{2.9f, 0}, true},
          {{3.2f, 0}, false},
          {{4.5f, 0.5f}, false},
          {{4.5f, 2}, true},
          {{2.9f, 0.99f}, true},
          {{4.9f, 1.55f}, false},
          {{4.5f, 1.6f}, true}}},
        {"a wall on another layer", {{{3.5f, 0}, {1, 2}, false}}, 0, 90, {{{4.5f, 0}, true}}},
        {"a thin wall seen edge-on, narrower than the rays' spacing",
         {{{3.5f, 0}, {3, 0.04f}}},
         0.7f,
         90,
         {{{1.9f, 0}, true},
          {{3.5f, 0}, false},
          {{4.5f, 0}, false},
          {{3.5f, 0.1f}, true},
          {{3.5f, -0.1f}, true}}},
        {"a wall beyond the radius", {{{6, 0}, {1, 10}}}, 0, 90, {{{4.9f, 0}, true}, {{5.05f, 0}, false}}},
        {"the angle's limits: a wall outside it changes nothing",
         {{{2.5f, 1}, {0.5f, 0.5f}}},
         90,
         60,
         {{{0, 4}, true}, {{1.2f, 3}, true}, {{2.5f, 3}, false}, {{-1.5f, 2}, false}, {{0, -1}, false}}},
        {"all around",
         {{{-3, 0}, {1, 1}}},
         0,
         360,
         {{{4, 0}, true}, {{0, -4}, true}, {{0, 4}, true}, {{-2, 0}, true}, {{-4, 0}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loops over a copy of the roots, as destroying objects may change the world's own list.
        for (engine::SceneObject* root : std::vector<engine::SceneObject*>(world.Roots()))
            world.Destroy(root);
        // Steps by no time at all between the destroys and the new walls, so the last case's walls
        // are gone while nothing else moves on.
        world.Step(0);
        for (const Box& box : c.walls)
            Wall(box.center, box.size, box.onWallLayer);
        // No step comes after the walls are made, so the fan must find colliders that have only
        // just been added.
        std::vector<Vec2> fan = Fan(c.facing, c.angle);
        ASSERT_GE(fan.size(), 3u);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(Inside(fan, probe.at), probe.seen) << "(" << probe.at.x << ", " << probe.at.y << ")";
        for (Vec2 p : fan)
            EXPECT_LE(p.Magnitude(), 5.0f + 1e-3f) << "never beyond the radius";
    }
}

TEST_F(ViewFanTest, AnOpenFanIsTheOriginAndAnArcFromTheClockwiseEdgeToTheOther) {
    // Sixty degrees at 2 apart make 30 gaps and so 31 rays. The first points at 90 - 30 = 60
    // degrees and the last at 120, which is what 60 + 2 * (i - 1) gives for i = 1 and i = 31.
    std::vector<Vec2> fan = Fan(90, 60);
    ASSERT_EQ(fan.size(), 1u + 31u) << "the origin and a ray every 2 degrees";
    EXPECT_EQ(fan.front(), (Vec2{0, 0}));
    for (size_t i = 1; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].Magnitude(), 5, 1e-4);
        EXPECT_NEAR(std::atan2(fan[i].y, fan[i].x) * engine::kRadToDeg, 60 + 2.0 * (i - 1), 1e-3);
    }
    // A fan with no angle or no radius has no area, and comes back empty rather than as a lone
    // origin.
    EXPECT_TRUE(Fan(0, 0).empty());
    EXPECT_TRUE(Fan(0, 90, 0).empty());
}

TEST_F(ViewFanTest, TileMapsCutTheFanToo) {
    engine::SceneObject* ground = world.CreateObject("Ground");
    ground->SetLayer(1);
    auto* map = ground->AddComponent<engine::Tilemap>();
    auto stone = engine::Tile::Make("stone", {}, true);
    for (int y = -3; y <= 3; ++y)
        map->SetTile({3, y, 0}, stone);  // a column of tiles from x = 3 to 4
    // Added after the tiles, so the collider has to take up tiles that are already in the map.
    ground->AddComponent<engine::TilemapCollider>();
    std::vector<Vec2> fan = Fan();
    EXPECT_TRUE(Inside(fan, {2.5f, 0.5f}));
    EXPECT_FALSE(Inside(fan, {4.5f, 0.5f}));
}

// A cone casts its rays again only when something it could see changed: each change below must show in
// its fan on the next frame, exactly as a fan built afresh shows it.
TEST_F(ViewFanTest, AConesFanFollowsEveryChangeWithinItsReach) {
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    auto* cone = lamp->AddComponent<engine::ViewCone>();
    cone->radius = 5;
    cone->angle = 90;
    cone->obstacleLayers = {"Walls"};
    engine::SceneObject* wall = world.CreateObject("Wall");
    // Starts beyond the cone's radius of 5, so the first fan is an open one.
    wall->SetPosition({12, 0, 0});
    wall->SetLayer(1);
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 2});
    engine::SceneObject* stone = nullptr;  // a falling block, moved by physics alone
    // Far out of reach: more of them than the physics world keeps moves of for its watchers.
    std::vector<engine::SceneObject*> crowd;
    for (int i = 0; i < 300; ++i) {
        engine::SceneObject* far = world.CreateObject("Far");
        far->SetPosition({100.0f + i, 0, 0});
        far->SetLayer(1);
        far->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
        crowd.push_back(far);
    }

    // Compares the points for exact equality, not by area: a fan that was kept and one that is
    // recast have to match point for point. The light's shape must be the same fan, so a cone that
    // updates itself but not its light fails too.
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        engine::ViewFanSettings settings;
        settings.origin = lamp->Position().XY();
        // Facing() is the direction at this moment, sweep included, while the field facing is only
        // what was set.
        settings.facing = cone->Facing();
        settings.angle = cone->angle;
        settings.radius = cone->radius;
        // The cone names its layers, whereas the fan takes bits: "Walls" becomes 1u << 1 and
        // "Default" 1u << 0.
        settings.layerMask = 0;
        for (const std::string& name : cone->obstacleLayers)
            settings.layerMask |= 1u << engine::layers::FromName(name);
        std::vector<Vec2> fresh;
        engine::BuildViewFan(settings, scratch, fresh);
        EXPECT_EQ(cone->Fan(), fresh);
        EXPECT_EQ(lamp->GetComponent<engine::Light2D>()->Shape(), fresh);
    };
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // The changes run in order and each starts from what the earlier ones left, so moving or
    // removing one alters the cases after it. The two falling entries do nothing themselves: the
    // steps after them let physics move the block. stone is null until the block is dropped, and
    // neither it nor wall may be used once destroyed.
    const Change changes[] = {
        {"nothing changed", [] {}},
        {"a wall moved into reach",
         [&] {
             wall->SetPosition({3, 0, 0});
         }},
        {"the wall moved within reach",
         [&] {
             wall->SetPosition({3, 1.5f, 0});
         }},
        {"the wall moved out of reach",
         [&] {
             wall->SetPosition({9, 0, 0});
         }},
        {"the wall came back",
         [&] {
             wall->SetPosition({3, 0, 0});
         }},
        {"the wall moved out of reach again",
         [&] {
             wall->SetPosition({9, 0, 0});
         }},
        {"the wall came back among more moves than are kept",
         [&] {
             // The wall moves first and the 300 far boxes after it, so its move is the oldest and
             // the first to be lost from a record of limited length. The cone still has to notice
             // it.
             wall->SetPosition({3, 0, 0});
             for (engine::SceneObject* far : crowd)
                 far->Translate({0, 1, 0});
         }},
        {"the wall went to a layer the cone does not see", [&] { wall->SetLayer(0); }},
        {"and back", [&] { wall->SetLayer(1); }},
        {"the wall grew",
         [&] {
             wall->GetComponent<engine::BoxCollider>()->SetSize({1, 4});
         }},
        {"a block dropped above the fan",
         [&] {
             stone = world.CreateObject("Stone");
             // At about 56 degrees the block starts just outside the fan, whose upper edge is at
             // 45, and can enter it only by falling.
             stone->SetPosition({2, 3, 0});
             stone->SetLayer(1);
             stone->AddComponent<engine::Rigidbody2D>();
             stone->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
         }},
        {"the block falling", [] {}},
        {"the block falling further", [] {}},
        {"the lamp moved",
         [&] {
             lamp->SetPosition({0, 0.5f, 0});
         }},
        {"the lamp turned", [&] { cone->facing = 20; }},
        {"the cone sees another layer", [&] { cone->obstacleLayers = {"Default"}; }},
        {"it sees walls again", [&] { cone->obstacleLayers = {"Walls"}; }},
        {"the wall destroyed", [&] { world.Destroy(wall); }},
        {"the block destroyed", [&] { world.Destroy(stone); }},
    };
    for (const Change& change : changes) {
        change.make();
        // Six steps are 0.12 seconds of game time, enough for the block to have moved between one
        // comparison and the next.
        for (int frame = 0; frame < 6; ++frame)
            world.Step(0.02f);
        expectFresh(change.name);
    }
}

// A sweeping spotlight keeps the rays of its whole sweep and casts only its two edges as it turns: at every
// point of the sweep its fan covers what a fan built afresh there covers.
TEST_F(ViewFanTest, ASweepingConeSeesWhatAFreshFanSeesAllAlongItsSweep) {
    // The facing swings 50 degrees to each side of 45, from -5 to 95, and the cone reaches 15
    // further each way. Both walls are thus met during the sweep, and passed in both directions.
    Wall({3, 1}, {1, 1});
    Wall({-1, 4}, {2, 0.5f});
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    auto* cone = lamp->AddComponent<engine::ViewCone>();
    cone->radius = 5;
    cone->angle = 30;
    cone->facing = 45;
    cone->sweepAngle = 100;
    cone->sweepPeriod = 2;
    cone->obstacleLayers = {"Walls"};
    int compared = 0;
    // A hundred steps of 0.02 make 2 seconds, one full period of the sweep.
    for (int frame = 0; frame < 100; ++frame) {
        world.Step(0.02f);
        const float facing = cone->Facing();
        std::vector<Vec2> fresh = Fan(facing, cone->angle);
        // A reference to the cone's own points, so it is read before the next step can change
        // them. The two fans are compared by area because the sweeping one keeps rays at other
        // angles than a fresh one.
        const std::vector<Vec2>& fan = cone->Fan();
        ASSERT_GE(fan.size(), 3u);
        // Probes off the fan's straight edges, where floating-point rounding may put a point either way.
        for (float r = 0.3f; r < 4.9f; r += 0.2f) {
            // The cone reaches 15 degrees to each side, so stopping at 14 stays a degree clear of
            // its edges, as 4.9 stays inside the radius of 5.
            for (float a = facing - 14; a <= facing + 14; a += 0.7f) {
                Vec2 p{r * std::cos(a * engine::kDegToRad), r * std::sin(a * engine::kDegToRad)};
                EXPECT_EQ(Inside(fan, p), Inside(fresh, p))
                    << "at (" << p.x << ", " << p.y << "), facing " << facing;
                ++compared;
            }
        }
    }
    // Guards against loops that never ran: each frame tries some 900 points, so the total is far
    // above this.
    EXPECT_GT(compared, 10000);
}

TEST_F(ViewFanTest, ALightWithAViewConeStopsAtTheWallAndSweepsWithGameTime) {
    WriteSolid("Sprites/white", kWhite);
    AddCamera();
    // The sprite covers more than the view's 20 by 11.25 units, so a dark pixel means missing
    // light and not missing picture.
    AddSprite("Sprites/white", {0, 0})->Owner().SetLocalScale({24, 14, 1});
    auto* global = world.CreateObject("Global Light")->AddComponent<engine::GlobalLight2D>();
    // On white, the ambient light alone gives 0.2 * 255 = 51, the value expected wherever the cone
    // does not reach.
    global->intensity = 0.2f;
    Wall({2, 0}, {0.5f, 3});
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    lamp->SetPosition({-3, 0, 0});
    auto* cone = lamp->AddComponent<engine::ViewCone>();
    cone->radius = 8;
    cone->angle = 40;
    cone->obstacleLayers = {"Walls"};
    auto* light = lamp->GetComponent<engine::Light2D>();
    ASSERT_NE(light, nullptr) << "the cone brings its light";
    light->color = {1, 1, 1, 1};
    light->innerRadius = 7;
    world.Step(0.02f);

    engine::PixelImage frame = Capture();
    // Each probe tests one thing. (1, 0) is 4 from the lamp, in front of the wall. (3.5, 0) is 6.5
    // away, within the radius of 8, so only the wall can darken it. (0, 3) is at 45 degrees, past
    // the 20 the cone reaches to each side.
    EXPECT_GT(Red(AtWorld(frame, {1, 0})), 200) << "lit in front of the wall";
    EXPECT_NEAR(Red(AtWorld(frame, {3.5f, 0})), 51, 2) << "only the ambient behind it";
    EXPECT_NEAR(Red(AtWorld(frame, {0, 3})), 51, 2) << "only the ambient outside the cone";

    cone->sweepAngle = 120;
    cone->sweepPeriod = 4;
    world.Step(0.98f);  // with the first frame a quarter period: turned 60 degrees up
    EXPECT_NEAR(cone->Facing(), 60, 1e-3);
    // Seen from the lamp this point is at about 59.5 degrees and 3.9 away, near the middle of the
    // turned cone; before the turn it was dark.
    EXPECT_GT(Red(AtWorld(Capture(), {-1, 3.4f})), 200);
    cone->SetEnabled(false);
    // The shape is cleared as the cone is disabled, with no step in between.
    EXPECT_TRUE(light->Shape().empty()) << "a plain light again";
}

}  // namespace
}  // namespace embers::test
