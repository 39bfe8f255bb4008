/*
 * Checks which contact events reach the behaviours on both sides of a contact, in which step and
 * in which order. The scenes place boxes so that they touch or overlap, let journals record enter,
 * stay and exit events with their step numbers, and then change something in the middle of the
 * contact. Changes by SetEnabled are expected to be heard at once, while moves, layer changes and
 * trigger changes show up with the next step. Parameterised cases cover the direction of the
 * normals and pairs at rest. The last tests change the world from inside the callbacks themselves.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/layers.hpp"
#include "tests/engine/physics/contact_journal.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::Vec2;

// Every step from `from` to `to` has exactly one event of the kind.
void ExpectOncePerStep(const ContactJournal& journal, const std::string& what, int from, int to) {
    std::vector<int> seen;
    for (const auto& e : journal.events) {
        if (e.what == what) seen.push_back(e.step);
    }
    // Comparing whole lists catches a missing step, a doubled one, a wrong order and events
    // outside the range alike. For 2 to 10 the journal must hold exactly nine events of the kind.
    std::vector<int> expected;
    for (int s = from; s <= to; ++s)
        expected.push_back(s);
    EXPECT_EQ(seen, expected) << what;
}

class ContactCallbacks : public PhysicsScenario {};

// The crate's underside and the floor's top are both at height 0, so the two touch from the first
// step on and the step numbers below are exact: enter in step 1, stays in steps 2 to 10.
TEST_F(ContactCallbacks, ARestingBoxBeginsThenContinuesEveryStepThenEndsWhenLifted) {
    auto* floor = Box("floor", {0, -0.5f}, {20, 1});
    auto* crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    auto* floorLog = Journal(floor);
    auto* crateLog = Journal(crate);
    Settle();

    Steps(10);
    EXPECT_EQ(crateLog->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
    EXPECT_EQ(crateLog->Last("collision-enter")->step, 1);
    ExpectOncePerStep(*crateLog, "collision-stay", 2, 10);
    ExpectOncePerStep(*floorLog, "collision-stay", 2, 10);
    EXPECT_EQ(floorLog->Last("collision-enter")->other, "crate");
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.02f) << "the crate rests on the floor";

    // Setting the position does not report the end of the contact by itself; the exit comes with
    // the following step, number 11.
    crate->SetPosition({0, 3, 0});
    Steps(1);
    EXPECT_EQ(crateLog->events.back().what, "collision-exit");
    EXPECT_EQ(crateLog->events.back().step, 11);
    EXPECT_EQ(floorLog->events.back().what, "collision-exit");
    // Both sides have had their exit by now, so the count must stand still. Five steps are a tenth
    // of a second, far too short to fall back from height 3.
    size_t before = crateLog->events.size();
    Steps(5);
    EXPECT_EQ(crateLog->events.size(), before) << "nothing while the crate falls through the air";
}

// Game behaviours set themselves up in Start; a contact must not reach them before.
class StartedProbe : public ContactJournal {
public:
    // Set by Start and checked in the enter and stay callbacks before the event is passed on to
    // the journal, so an early contact fails the test and is still recorded.
    bool started = false;
    void Start() override { started = true; }
    void OnCollisionEnter(const engine::Collision& c) override {
        EXPECT_TRUE(started) << "a contact before Start";
        ContactJournal::OnCollisionEnter(c);
    }
    void OnCollisionStay(const engine::Collision& c) override {
        EXPECT_TRUE(started) << "a contact before Start";
        ContactJournal::OnCollisionStay(c);
    }
};

TEST_F(ContactCallbacks, BehavioursHearOfContactsOnlyOnceTheyHaveStarted) {
    Box("floor", {0, -0.5f}, {20, 1});
    auto* crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    // There is no Settle call here, unlike in the other tests, so that the step below is the very
    // first frame and the order of physics and Start can be seen.
    auto* probe = crate->AddComponent<StartedProbe>();
    Steps(1);  // the physics step of this frame comes before the frame's Start calls
    EXPECT_TRUE(probe->started);
    // The boxes touched in that first physics step, but the probe had not started, so the enter
    // was not delivered to it.
    EXPECT_TRUE(probe->events.empty());
    Steps(2);
    // The missed enter is not made up for later. A behaviour that starts during a contact hears
    // only stays, so it must not rely on having seen an enter first.
    EXPECT_EQ(probe->Story(), (std::vector<std::string>{"collision-stay"})) << "a contact already going on";
}

struct SideCase {
    const char* side;
    // Chosen so that the unit box just touches one side of the 2 x 1 platform at the origin: on
    // the right, for example, 1 + 0.5 = 1.5.
    Vec2 moverPosition;
    Vec2 platformNormal;  // what the platform is told
};

class NormalSigns : public PhysicsScenario, public ::testing::WithParamInterface<SideCase> {};

// Both sides are told of the same contact with opposite normals. A mover on top of the platform
// gives the platform (0, -1), pointing down from the mover to it, and gives the mover (0, 1).
TEST_P(NormalSigns, PointFromTheOtherColliderTowardsTheReceiver) {
    const SideCase& c = GetParam();
    auto* platform = Box("platform", {0, 0}, {2, 1});
    auto* mover = Box("mover", c.moverPosition, {1, 1}, BodyType::Dynamic);
    // Without gravity the mover stays where it was placed, also beside and below the platform, so
    // only the placement decides which side is touched.
    mover->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    auto* platformLog = Journal(platform);
    auto* moverLog = Journal(mover);
    Settle();
    // The first step brings the enter, the second the stay that is checked at the end.
    Steps(2);

    auto seen = platformLog->Last("collision-enter");
    // The journal returns an optional, which is dereferenced below, so the test has to stop if the
    // event is missing.
    ASSERT_TRUE(seen) << c.side;
    EXPECT_FLOAT_EQ(seen->normal.x, c.platformNormal.x) << c.side;
    EXPECT_FLOAT_EQ(seen->normal.y, c.platformNormal.y) << c.side;
    auto other = moverLog->Last("collision-enter");
    ASSERT_TRUE(other);
    EXPECT_FLOAT_EQ(other->normal.x, -c.platformNormal.x) << c.side;
    EXPECT_FLOAT_EQ(other->normal.y, -c.platformNormal.y) << c.side;
    auto stay = platformLog->Last("collision-stay");
    ASSERT_TRUE(stay);
    EXPECT_FLOAT_EQ(stay->normal.y, c.platformNormal.y) << "stays carry the same normal";
}

INSTANTIATE_TEST_SUITE_P(Sides, NormalSigns,
                         ::testing::Values(SideCase{"top", {0, 1}, {0, -1}},
                                           SideCase{"right", {1.5f, 0}, {-1, 0}},
                                           SideCase{"left", {-1.5f, 0}, {1, 0}},
                                           SideCase{"bottom", {0, -1}, {0, 1}}),
                         [](const auto& info) { return std::string(info.param.side); });

// The ball falls 0.1 units per step from height 2. Zone and ball overlap while its centre is
// within 1 + 0.25 = 1.25 of the origin, so it starts outside, spends about 25 steps inside and
// leaves at the bottom.
TEST_F(ContactCallbacks, ATriggerReportsEnterOncePerStepStayThenExit) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, std::nullopt, true);
    auto* ball = Box("ball", {0, 2}, {0.5f, 0.5f}, BodyType::Dynamic);
    auto* rb = ball->GetComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({0, -5});
    auto* zoneLog = Journal(zone);
    auto* ballLog = Journal(ball);
    Settle();

    StepUntil([&] { return zoneLog->Count("trigger-exit") > 0; });
    EXPECT_EQ(zoneLog->Story(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
    EXPECT_EQ(ballLog->Story(), zoneLog->Story());
    int entered = zoneLog->Last("trigger-enter")->step;
    int left = zoneLog->Last("trigger-exit")->step;
    // The stays fill the gap between enter and exit completely, and neither of those two steps has
    // a stay of its own.
    ExpectOncePerStep(*zoneLog, "trigger-stay", entered + 1, left - 1);
    EXPECT_EQ(zoneLog->Last("trigger-enter")->other, "ball");
    // With gravity off, only the contact could have changed the speed.
    EXPECT_FLOAT_EQ(rb->Velocity().y, -5) << "a trigger does not stop what passes through";
    EXPECT_EQ(zoneLog->Count("collision-enter"), 0);
}

TEST_F(ContactCallbacks, DisablingAColliderMidContactEndsItAtOnceOnBothSides) {
    auto* floor = Box("floor", {0, -0.5f}, {20, 1});
    auto* crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    auto* floorLog = Journal(floor);
    auto* crateLog = Journal(crate);
    Settle();
    Steps(3);

    // Unlike a move, this reports the end of the contact from inside the call. Code that disables
    // a collider must expect exit callbacks to run on both objects before SetEnabled returns.
    crate->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(floorLog->events.back().what, "collision-exit") << "without waiting for a step";
    EXPECT_EQ(crateLog->events.back().what, "collision-exit")
        << "a disabled collider lives and hears its exits";
    size_t floorEvents = floorLog->events.size();
    Steps(10);
    EXPECT_EQ(floorLog->events.size(), floorEvents);
    // The body goes on falling without a shape. At a gravity of 20, ten steps or 0.2 s make
    // roughly 0.4 units, from 0.5 down to about 0.1.
    EXPECT_LT(crate->Position().y, 0.3f) << "without its collider the crate falls into the floor";

    // Back to the resting place first; otherwise the collider would come back while sunk into the
    // floor.
    crate->SetPosition({0, 0.5f, 0});
    crate->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(floorLog->events.back().what, "collision-enter");
}

TEST_F(ContactCallbacks, DisablingATriggerAreaMidContactEndsItAndEnablingStartsItAgain) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, std::nullopt, true);
    auto* ball = Box("ball", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic);
    // Keeps the ball in the middle of the area, so only switching or moving the area can end the
    // contact.
    ball->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    auto* zoneLog = Journal(zone);
    auto* ballLog = Journal(ball);
    Settle();
    Steps(3);
    ASSERT_EQ(ballLog->Story(), (std::vector<std::string>{"trigger-enter", "trigger-stay"}));

    // Here the area is switched off and not the moving body, and again both sides must hear the
    // exit without a step in between.
    zone->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(ballLog->events.back().what, "trigger-exit");
    EXPECT_EQ(zoneLog->events.back().what, "trigger-exit");
    Steps(3);
    EXPECT_EQ(ballLog->events.back().what, "trigger-exit") << "nothing while the area is off";

    zone->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    // Neither object has moved, yet the contact begins anew with a full enter, since the old one
    // was closed when the area went off.
    Steps(2);
    EXPECT_EQ(ballLog->Story(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit",
                                                          "trigger-enter", "trigger-stay"}));
    // Moving the area away by code ends the contact too.
    zone->SetPosition({10, 0, 0});
    // A moved collider, unlike a disabled one, ends its contact only with the next step.
    Steps(1);
    EXPECT_EQ(ballLog->events.back().what, "trigger-exit");
}

TEST_F(ContactCallbacks, TurningASolidIntoATriggerMidContactChangesTheKindOfContact) {
    auto* floor = Box("floor", {0, -0.5f}, {20, 1});
    auto* crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    auto* floorLog = Journal(floor);
    Settle();
    Steps(3);

    // The overlap itself does not change, only its kind, so listeners need an exit of the old kind
    // as well as an enter of the new one. Without the exit they would count the solid contact as
    // still going on.
    crate->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    // The solid contact ends before the trigger one begins, in the same step.
    ASSERT_GE(floorLog->events.size(), 2u);
    // Points past the last event; the size check above makes stepping back by two valid.
    auto last = floorLog->events.end();
    EXPECT_EQ((last - 2)->what, "collision-exit");
    EXPECT_EQ((last - 1)->what, "trigger-enter");
    EXPECT_EQ((last - 2)->step, (last - 1)->step);

    StepUntil([&] { return floorLog->Count("trigger-exit") > 0; });
    EXPECT_EQ(floorLog->Story(),
              (std::vector<std::string>{"collision-enter", "collision-stay", "collision-exit",
                                        "trigger-enter", "trigger-stay", "trigger-exit"}));
    // The floor reaches down to -1 and the crate's top is 0.5 above its centre, so once the
    // contact has ended the centre must be near or below -1.5.
    EXPECT_LT(crate->Position().y, -1.0f) << "as a trigger the crate falls through the floor";
}

// The new box spans x from -0.5 to 1.5 and its underside stays at height 0, so the crate never
// leaves the floor. Replacing the shape must not show as an exit and a new enter.
TEST_F(ContactCallbacks, ResizingAColliderMidContactKeepsTheContactGoing) {
    auto* floor = Box("floor", {0, -0.5f}, {20, 1});
    auto* crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    auto* floorLog = Journal(floor);
    Settle();
    Steps(3);
    crate->GetComponent<engine::BoxCollider>()->SetSize({2, 1});
    crate->GetComponent<engine::BoxCollider>()->SetOffset({0.5f, 0});
    Steps(3);
    EXPECT_EQ(floorLog->Story(), (std::vector<std::string>{"collision-enter", "collision-stay"}));
    // Three steps before the change and three after: the stays run from 2 to 6 without a gap at
    // the change.
    ExpectOncePerStep(*floorLog, "collision-stay", 2, 6);
}

TEST_F(ContactCallbacks, ADestroyedObjectEndsItsContactsOnlyOnTheOtherSide) {
    auto* floor = Box("floor", {0, -0.5f}, {20, 1});
    auto* crate = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    auto* floorLog = Journal(floor);
    std::vector<ContactEvent> crateEvents;
    // The journal goes away together with the crate, so its events are copied to a list that
    // belongs to the test and can still be read afterwards.
    Journal(crate)->mirror = &crateEvents;
    Settle();
    Steps(3);
    size_t crateHeard = crateEvents.size();

    world.Destroy(crate);
    Steps(3);
    // The floor hears exactly one exit, however many steps follow the destruction.
    EXPECT_EQ(floorLog->Count("collision-exit"), 1);
    EXPECT_EQ(floorLog->events.back().what, "collision-exit");
    EXPECT_EQ(crateEvents.size(), crateHeard) << "the destroyed side hears nothing more";
}

// Pairs whose sides do not move go on from step to step without being looked for again; whatever changes
// one side must still end or keep them. `own` is a trigger area or a kinematic block (both static to
// Box2D's pairing) overlapping a static wall; both rest for a while before the change.
struct RestingPairCase {
    const char* name;
    // Chooses the form of the own object: a trigger area without a body, or a solid kinematic
    // block.
    bool trigger;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // all they work on as arguments.
    void (*change)(engine::World& world, engine::SceneObject& own, engine::SceneObject& wall);
    // Whether the contact must end in the first step after the change, or go on without a gap.
    bool ends;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe a case. Some
// names occur in both forms, so the form is added to tell them apart.
void PrintTo(const RestingPairCase& c, std::ostream* os) {
    *os << c.name << (c.trigger ? " (trigger area)" : " (kinematic block)");
}

class RestingPairs : public PhysicsScenario, public ::testing::WithParamInterface<RestingPairCase> {};

TEST_P(RestingPairs, GoOnUntilASideChanges) {
    const RestingPairCase& c = GetParam();
    // The own box reaches to x = 1 and the wall begins at 0.8 - 0.5 = 0.3, so they overlap by 0.7
    // from the start.
    auto* own = c.trigger ? Box("own", {0, 0}, {2, 2}, std::nullopt, true)
                          : Box("own", {0, 0}, {2, 2}, BodyType::Kinematic);
    auto* wall = Box("wall", {0.8f, 0}, {1, 1});
    auto* ownLog = Journal(own);
    auto* wallLog = Journal(wall);
    Settle();
    Steps(20);
    // The two forms report different kinds of events, and the prefix lets the same checks serve
    // both.
    const std::string kind = c.trigger ? "trigger-" : "collision-";
    ExpectOncePerStep(*ownLog, kind + "stay", 2, 20);
    ExpectOncePerStep(*wallLog, kind + "stay", 2, 20);

    // The wall (and its journal) may be gone after this.
    c.change(world, *own, *wall);
    Steps(3);
    // Still one enter after the change: a pair that goes on must not be reported as new, and one
    // that ended must not begin again.
    EXPECT_EQ(ownLog->Count(kind + "enter"), 1) << c.name;
    EXPECT_EQ(ownLog->Count(kind + "exit"), c.ends ? 1 : 0) << c.name;
    if (c.ends) {
        // Twenty steps came before the change, so the exit belongs to step 21. A pair carried over
        // from the last step without noticing the change would give a later exit or none.
        EXPECT_EQ(ownLog->Last(kind + "exit")->step, 21) << c.name;
    } else {
        // The stays run through the change: 20 steps before it and 3 after make 23.
        ExpectOncePerStep(*ownLog, kind + "stay", 2, 23);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingPairs,
    ::testing::ValuesIn(std::vector<RestingPairCase>{
        {"nothing", true, [](engine::World&, engine::SceneObject&, engine::SceneObject&) {}, false},
        {"nothing", false, [](engine::World&, engine::SceneObject&, engine::SceneObject&) {}, false},
        {"the wall moves away", true,
         [](engine::World&, engine::SceneObject&, engine::SceneObject& wall) {
             // The wall now spans x from 4.5 to 5.5, far from the own box, which ends at 1.
             wall.SetPosition({5, 0, 0});
         },
         true},
        {"the wall moves away", false,
         [](engine::World&, engine::SceneObject&, engine::SceneObject& wall) {
             wall.SetPosition({5, 0, 0});
         },
         true},
        {"the wall moves within reach", true,
         [](engine::World&, engine::SceneObject&, engine::SceneObject& wall) {
             // The wall moves but still overlaps, now from x = 0.1 to 1.1. A move alone must not
             // end the contact.
             wall.SetPosition({0.6f, 0.2f, 0});
         },
         false},
        {"the area shrinks away from the wall", true,
         [](engine::World&, engine::SceneObject& own, engine::SceneObject&) {
             // The right edge goes from 1 to 0.25, just short of the wall's face at 0.3. The wall
             // itself is untouched, so the change has to be noticed from the side that shrank.
             own.GetComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
         },
         true},
        {"the block shrinks away from the wall", false,
         [](engine::World&, engine::SceneObject& own, engine::SceneObject&) {
             own.GetComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
         },
         true},
        {"their layers stop colliding", true,
         [](engine::World& world, engine::SceneObject&, engine::SceneObject&) {
             // Both objects are on this layer, so it is the pair of the layer with itself that has
             // to be switched off.
             int layer = engine::layers::FromName("Default");
             world.Service<engine::PhysicsWorld>().SetLayersCollide(layer, layer, false);
         },
         true},
        {"the wall goes to a layer the area ignores", true,
         [](engine::World& world, engine::SceneObject&, engine::SceneObject& wall) {
             int item = engine::layers::FromName("Item");
             world.Service<engine::PhysicsWorld>().SetLayersCollide(engine::layers::FromName("Default"), item,
                                                                    false);
             // Ignoring the pair has no effect while both objects are on Default; only this change
             // of layer brings the rule to bear on the contact.
             wall.SetLayer(item);
         },
         true},
        {"the wall is destroyed", true,
         [](engine::World& world, engine::SceneObject&, engine::SceneObject& wall) { world.Destroy(&wall); },
         true},
        {"the wall is destroyed", false,
         [](engine::World& world, engine::SceneObject&, engine::SceneObject& wall) { world.Destroy(&wall); },
         true},
        {"the area turns solid", true,
         [](engine::World&, engine::SceneObject& own,
            engine::SceneObject&) { own.GetComponent<engine::BoxCollider>()->SetIsTrigger(false); },
         true},
    }));

// Destroys what it touches, as a bullet does, from inside the callback.
class Destroyer : public engine::Behaviour {
public:
    // The other object is destroyed while its contact is being reported, so the delivery of events
    // must cope with a side that goes away halfway through.
    void OnTriggerEnter(engine::Collider& other) override { Owner().GetWorld().Destroy(&other.Owner()); }
};

// Turns off its own collider as soon as something touches it.
class SelfDisabler : public engine::Behaviour {
public:
    // Disabling a collider reports exits at once, so here an exit arises while the enter of the
    // same contact is still being delivered.
    void OnCollisionEnter(const engine::Collision& c) override { c.ownCollider->SetEnabled(false); }
};

TEST_F(ContactCallbacks, CallbacksMayDestroyAndDisableWhatTheyTouch) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, std::nullopt, true);
    zone->AddComponent<Destroyer>();
    auto* victim = Box("victim", {0, 0}, {1, 1}, BodyType::Dynamic);
    auto* zoneLog = Journal(zone);
    std::vector<ContactEvent> victimEvents;
    // The victim's own journal is destroyed with it; the copy keeps what it heard readable.
    Journal(victim)->mirror = &victimEvents;
    Settle();
    Steps(2);
    EXPECT_EQ(world.Find("victim"), nullptr);
    // There is no stay in between: the victim is gone before a second step could continue the
    // contact.
    EXPECT_EQ(zoneLog->Story(), (std::vector<std::string>{"trigger-enter", "trigger-exit"}))
        << "the other side hears of the contact and of its end";
    // Whether the victim hears the enter at all is left open; it must only never be told that the
    // contact goes on. With an empty list the loop checks nothing.
    for (const auto& e : victimEvents)
        EXPECT_NE(e.what, "trigger-stay");

    // A collider that turns itself off in its enter: the other side's enter of that contact is void, and
    // so is its exit.
    auto* ground = Box("ground", {10, -0.5f}, {4, 1});
    ground->AddComponent<SelfDisabler>();
    auto* groundLog = Journal(ground);
    auto* rock = Box("rock", {10, 0.5f}, {1, 1}, BodyType::Dynamic);
    auto* rockLog = Journal(rock);
    // The new objects are settled before stepping, just like those of the first scene.
    Settle();
    Steps(3);
    EXPECT_EQ(groundLog->Story(), (std::vector<std::string>{"collision-enter", "collision-exit"}));
    // Both outcomes are accepted, since it depends on the order of delivery whether the rock hears
    // its enter before the ground turns itself off.
    EXPECT_TRUE(rockLog->events.empty() ||
                rockLog->Story() == (std::vector<std::string>{"collision-enter", "collision-exit"}));
    // The rule that matters to listeners: enters and exits come in pairs, so a behaviour that
    // counts its contacts gets back to zero.
    EXPECT_EQ(rockLog->Count("collision-enter"), rockLog->Count("collision-exit"));
}

}  // namespace
}  // namespace embers::test
