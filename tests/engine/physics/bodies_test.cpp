/*
 * Runs small scenes through the physics world and checks how bodies move, what they touch and
 * which settings apply. Most tests place boxes through the shared scenario fixture, attach
 * journals that record contact events, call Settle, and then advance by a fixed number of steps or
 * until a journal shows the awaited event. A step lasts 0.02 seconds, which is where the expected
 * distances come from. The settings tests instead write a project file before creating a world of
 * their own. The determinism test plays one scene twice in separate worlds and compares the
 * textual traces step by step.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/layers.hpp"
#include "tests/engine/physics/contact_journal.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;

class Bodies : public PhysicsScenario {};

TEST_F(Bodies, TheBodyTypeChangesAtRunTime) {
    auto* ground = Box("ground", {0, -0.5f}, {10, 1});
    auto* block = Box("block", {0, 3}, {1, 1}, BodyType::Static);
    auto* rb = block->GetComponent<engine::Rigidbody2D>();
    auto* groundLog = Journal(ground);
    Settle();
    Steps(10);
    // Ten steps without support would have moved a dynamic body, so an unchanged height shows that
    // gravity does not act on a static one.
    EXPECT_FLOAT_EQ(block->Position().y, 3) << "a static body hangs";

    rb->SetBodyType(BodyType::Dynamic);
    // The number of steps the fall takes does not matter here, only that the ground hears of the
    // contact.
    StepUntil([&] { return groundLog->Count("collision-enter") > 0; });
    EXPECT_EQ(groundLog->Last("collision-enter")->other, "block")
        << "the released block falls onto the ground";

    rb->SetBodyType(BodyType::Kinematic);
    rb->SetVelocity({2, 0});
    // The start is read only now, because the fall and the landing may have shifted the block; the
    // check below is relative to it.
    float x = block->Position().x;
    Steps(10);
    // Ten steps of 0.02 s at 2 units per second make 0.4 units.
    EXPECT_NEAR(block->Position().x, x + 0.4f, 1e-4f) << "a kinematic body follows its velocity";
    EXPECT_NEAR(rb->Velocity().x, 2, 1e-6f);
}

// As a falling block does: a static trigger area that, once something passes under it, becomes a solid
// dynamic box.
class DropWhenPassed : public engine::Behaviour {
public:
    // The shape, the trigger flag and the body type are all changed from inside a contact
    // callback, so the physics world has to accept such changes while it is delivering events.
    void OnTriggerEnter(engine::Collider&) override {
        auto* box = GetComponent<engine::BoxCollider>();
        // The area hung below the object. With the offset back at zero the solid box surrounds the
        // object's own position, so the object's height is again the centre of what falls.
        box->SetOffset({0, 0});
        box->SetSize({1, 1});
        box->SetIsTrigger(false);
        GetComponent<engine::Rigidbody2D>()->SetBodyType(BodyType::Dynamic);
    }
};

// The object hangs at height 5 while its trigger area sits 3 lower, at height 2, level with the
// walker's path. The walker starts at x = -4 and moves right at 4 units per second, so it reaches
// the area after less than a second and sets off the drop.
TEST_F(Bodies, AHangingTriggerTurnsIntoAFallingSolidAtRunTime) {
    auto* ground = Box("ground", {0, -0.5f}, {10, 1});
    auto* block = world.CreateObject("block");
    block->SetPosition({0, 5, 0});
    auto* area = block->AddComponent<engine::BoxCollider>();
    area->SetIsTrigger(true);
    area->SetOffset({0, -3});
    block->AddComponent<engine::Rigidbody2D>()->SetBodyType(BodyType::Static);
    block->AddComponent<DropWhenPassed>();
    auto* blockLog = Journal(block);
    auto* groundLog = Journal(ground);
    auto* walker = Box("walker", {-4, 2}, {0.5f, 0.5f}, BodyType::Kinematic);
    walker->GetComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
    Settle();

    StepUntil([&] { return groundLog->Count("collision-enter") > 0; });
    // An assertion rather than an expectation, because front() on an empty story would be
    // undefined behaviour.
    ASSERT_FALSE(blockLog->events.empty()) << "the walker passed under it";
    EXPECT_EQ(blockLog->Story().front(), "trigger-enter");
    EXPECT_EQ(groundLog->Last("collision-enter")->other, "block");
    // The ground's top is at -0.5 + 0.5 = 0, so a box one unit high comes to rest with its centre
    // at 0.5. A leftover offset or size would give another height.
    EXPECT_NEAR(block->Position().y, 0.5f, 0.05f) << "it fell as a solid unit box and lies on the ground";
}

TEST_F(Bodies, CodeTeleportsADynamicBodyAndKeepsItsVelocity) {
    auto* ball = Box("ball", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic);
    auto* rb = ball->GetComponent<engine::Rigidbody2D>();
    // Without gravity the ball moves along x only, and the expected positions are plain multiples
    // of 3 * 0.02 = 0.06 per step.
    rb->SetGravityScale(0);
    rb->SetVelocity({3, 0});
    Settle();
    Steps(5);
    EXPECT_NEAR(ball->Position().x, 0.3f, 1e-4f) << "physics moved the object";

    // Writing the position of a body that physics is moving must win over the simulated place, yet
    // leave the velocity alone.
    ball->SetPosition({10, 2, 0});
    Steps(1);
    // The step after the teleport starts from the new place: 10 + 0.06 = 10.06. A result near 0.36
    // would mean that the simulation had overwritten the move.
    EXPECT_NEAR(ball->Position().x, 10.06f, 1e-4f);
    EXPECT_NEAR(ball->Position().y, 2, 1e-6f);
    EXPECT_NEAR(rb->Velocity().x, 3, 1e-6f);
}

// The arm has a collider but no body, and code never moves it directly. Its world place changes
// from (0, 2) to (5, 2), onto the probe, only because its parent moves.
TEST_F(Bodies, ParentMovesCountAsCodeMovesOfTheirChildren) {
    auto* rig = world.CreateObject("rig");
    auto* arm = world.CreateObject("arm", rig);
    arm->SetLocalPosition({0, 2, 0});
    arm->AddComponent<engine::BoxCollider>();
    auto* probe = Box("probe", {5, 2}, {0.5f, 0.5f}, BodyType::Dynamic, true);
    probe->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    auto* probeLog = Journal(probe);
    Settle();
    Steps(2);
    // Nothing may have touched the probe yet, or the enter checked below could stem from the
    // starting layout instead of the move.
    EXPECT_TRUE(probeLog->events.empty());
    rig->SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(probeLog->Story(), (std::vector<std::string>{"trigger-enter"}))
        << "the arm came along with the rig";
}

// The cart covers 0.1 units per step, so 40 steps take it from x = 0 to 4. The zone spans 2.5 to
// 3.5 and the cart reaches 0.25 to either side, so they overlap while the cart's centre is between
// 2.25 and 3.75, and the run ends well past that.
TEST_F(Bodies, AKinematicBodyMovedByItsVelocityMeetsStaticTriggers) {
    auto* zone = Box("zone", {3, 0}, {1, 1}, std::nullopt, true);
    auto* cart = Box("cart", {0, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    cart->GetComponent<engine::Rigidbody2D>()->SetVelocity({5, 0});
    auto* zoneLog = Journal(zone);
    Settle();
    Steps(40);
    // A story names a run of equal events once, so the many stays in between appear as a single
    // entry.
    EXPECT_EQ(zoneLog->Story(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
}

TEST_F(Bodies, LayersThatMustNotTouchPassThroughEachOther) {
    int player = engine::layers::FromName("Player");
    int item = engine::layers::FromName("Item");
    auto* shelf = Box("shelf", {0, 0}, {4, 0.5f});
    shelf->SetLayer(item);
    Box("floor", {0, -3}, {4, 0.5f});
    auto* hero = Box("hero", {0, 1}, {0.5f, 0.5f}, BodyType::Dynamic);
    hero->SetLayer(player);
    // The pair is switched off before the first step, so the hero never gets a chance to land on
    // the shelf.
    world.Service<engine::PhysicsWorld>().SetLayersCollide(player, item, false);
    auto* heroLog = Journal(hero);
    Settle();
    StepUntil([&] { return heroLog->Count("collision-enter") > 0; });
    EXPECT_EQ(heroLog->Last("collision-enter")->other, "floor") << "the hero fell through the item shelf";

    // Changing an object's layer at run time takes effect at the next step.
    hero->SetPosition({0, 1, 0});
    hero->SetLayer(engine::layers::FromName("Default"));
    // The earlier landing on the floor is still in the journal; without clearing it the wait below
    // would end at once and the last enter would still name the floor.
    heroLog->events.clear();
    StepUntil([&] { return heroLog->Count("collision-enter") > 0; });
    EXPECT_EQ(heroLog->Last("collision-enter")->other, "shelf");
}

TEST(PhysicsSettings, GravityAndIgnoredLayerPairsComeFromTheProjectFile) {
    ScopedLayerNames layers;
    TempContent content;
    // The file is written before the world is created, since its values must already hold when the
    // physics service is first asked for them.
    content.Write("project.json", R"({"kind": "project", "gravity": [0, -5],
        "ignoreLayerCollisions": [["Player", "Item"], ["Enemy", "Enemy"]]})");
    engine::World world;
    auto& physics = world.Service<engine::PhysicsWorld>();
    EXPECT_EQ(physics.Gravity(), (Vec2{0, -5}));
    int player = engine::layers::FromName("Player");
    int item = engine::layers::FromName("Item");
    int enemy = engine::layers::FromName("Enemy");
    EXPECT_FALSE(physics.LayersCollide(player, item));
    // A pair is listed in one order but must be ignored in both.
    EXPECT_FALSE(physics.LayersCollide(item, player));
    // A layer may be paired with itself, which keeps its own members from colliding with each
    // other.
    EXPECT_FALSE(physics.LayersCollide(enemy, enemy));
    // Both layers appear in the ignore list, but not as a pair with each other, so they still
    // collide.
    EXPECT_TRUE(physics.LayersCollide(player, enemy));
}

TEST(PhysicsSettings, BadValuesAreReportedAndTheDefaultsKept) {
    ScopedLayerNames layers;
    TempContent content;
    content.Write("project.json", R"({"kind": "project", "gravity": "down",
        "ignoreLayerCollisions": [["Player", "Nowhere"]]})");
    // Capturing starts before the world exists, so that messages from reading the settings are not
    // missed.
    LogCapture log;
    engine::World world;
    auto& physics = world.Service<engine::PhysicsWorld>();
    EXPECT_EQ(physics.Gravity(), (Vec2{0, -20}));
    // One message for the gravity that is not a pair of numbers and one for the layer name that
    // does not exist.
    EXPECT_EQ(log.Count("project.json"), 2) << ::testing::PrintToString(log.Texts());
    // The pair with the unknown name must be dropped whole and not switch off some other pair of
    // the known layer.
    EXPECT_TRUE(
        physics.LayersCollide(engine::layers::FromName("Player"), engine::layers::FromName("Player")));
}

}  // namespace
}  // namespace embers::test

namespace embers::test {
namespace {

// A busy little scene: boxes tumbling onto a floor and each other, a code-moved platform, a trigger
// zone and a code-moved bullet; everything it does, step by step.
std::vector<std::string> RunBusyScene() {
    // A world of its own for every run keeps state from one run out of the next.
    engine::World world;
    std::vector<std::string> trace;
    // Without a body type the object gets a collider but no Rigidbody2D; the platform and the
    // bullet are made this way and moved by code.
    auto box = [&](const std::string& name, Vec2 p, Vec2 size, std::optional<BodyType> type, bool trigger) {
        auto* o = world.CreateObject(name);
        o->SetPosition({p.x, p.y, 0});
        if (type) o->AddComponent<engine::Rigidbody2D>()->SetBodyType(*type);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return o;
    };
    std::vector<ContactEvent> events;
    box("floor", {0, -0.5f}, {30, 1}, std::nullopt, false);
    auto* platform = box("platform", {6, 2}, {3, 0.5f}, std::nullopt, false);
    auto* bullet = box("bullet", {-10, 1}, {0.2f, 0.2f}, std::nullopt, true);
    box("zone", {-3, 1}, {2, 2}, std::nullopt, true);
    std::vector<engine::SceneObject*> crates;
    for (int i = 0; i < 6; ++i) {
        // The crates start apart, each 0.7 further right and 1.3 higher than the one before:
        // crate0 at (-2, 3), crate5 at (1.5, 9.5). They therefore land one after another and
        // produce contacts over many steps.
        auto* c = box("crate" + std::to_string(i), {-2.0f + i * 0.7f, 3.0f + i * 1.3f}, {0.6f, 0.6f},
                      BodyType::Dynamic, false);
        // All six journals write to one list, so the trace also records the order in which events
        // reach different crates, not just what each crate heard.
        c->AddComponent<ContactJournal>()->mirror = &events;
        crates.push_back(c);
    }
    world.Step(0);
    for (int step = 0; step < 240; ++step) {
        // Forty steps of 0.03 to the right, 1.2 units, then forty back: 240 steps make three full
        // rounds.
        platform->Translate({step % 80 < 40 ? 0.03f : -0.03f, 0, 0});
        bullet->Translate({0.15f, 0, 0});
        world.Step(0.02f);
        std::string line;
        for (auto* c : crates) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%.6f,%.6f,%.4f;", c->Position().x, c->Position().y,
                          c->Rotation());
            line += buffer;
        }
        for (const auto& e : events)
            line += e.what + ":" + e.other + ";";
        // Emptied after each step, so that a trace line holds only the events of its own step and
        // a difference points at the step where it arose.
        events.clear();
        trace.push_back(line);
    }
    return trace;
}

TEST(Determinism, TheSameSceneGivesTheSameStepsEveryTime) {
    auto first = RunBusyScene();
    auto second = RunBusyScene();
    // The loop indexes both traces by the length of the first, so unequal lengths must stop the
    // test here.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "step " << i;
    // Two runs in which nothing happened would also be equal; this rules that out.
    EXPECT_NE(first.front(), first.back()) << "the scene moved";
}

// Every value read is bounded, but scales nested a few levels deep still multiply past what a float
// holds; Box2D would abort on the infinite place.
TEST_F(Bodies, AnObjectBeyondThePhysicsWorldsRangeStaysOutOfItWithOneWarning) {
    LogCapture log;
    engine::SceneObject* parent = nullptr;
    for (int level = 0; level < 8; ++level) {
        parent = world.CreateObject("level" + std::to_string(level), parent);
        parent->SetLocalPosition({1, 1, 0});
        // Scales multiply down the chain: six levels give 1e36, which a float still holds, while
        // the seventh would need 1e42, beyond its limit of about 3.4e38.
        parent->SetLocalScale({1e6f, 1e6f, 1});
    }
    engine::SceneObject* far = world.CreateObject("far", parent);
    far->SetLocalPosition({1, 1, 0});
    far->AddComponent<engine::BoxCollider>();
    auto* ground = Box("ground", {0, -0.5f}, {10, 1});
    Box("block", {0, 2}, {1, 1}, BodyType::Dynamic);
    auto* groundLog = Journal(ground);
    Settle();
    StepUntil([&] { return groundLog->Count("collision-enter") > 0; });
    EXPECT_EQ(groundLog->Last("collision-enter")->other, "block") << "the rest of the world goes on";
    // Many steps have passed by now, so a count of one also shows that the warning is not repeated
    // at every step.
    EXPECT_EQ(log.Count("physics: far lies beyond the physics world's range"), 1);
    EXPECT_EQ(log.Count("physics: the box of far is too large"), 1);

    far->SetPosition({3, 3, 0});
    parent->SetLocalScale({1, 1, 1});
    Steps(2);
    // The text matches the range warning but not the one about the box, which reads differently
    // after the colon, so the total over the whole test stays at one.
    EXPECT_EQ(log.Count("physics: far"), 1) << "back in range, it rejoins without more warnings";
}

}  // namespace
}  // namespace embers::test
