/*
 * Steps a world frame by frame and compares the hooks its behaviours receive with the exact
 * sequence expected. The fixture publishes its journal through g_journal, Recorded picks that
 * pointer up while it is constructed, and the world's phase hooks push into the same list, so one
 * vector shows how component hooks and frame phases interleave. Tests clear the journal after
 * setup where only the following step matters. Others check what an object takes from its
 * ancestors, cached component lookup, searches by name, tag and type, and ids.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/scene/journal_behaviour.hpp"

namespace embers::test {
namespace {

// JournalBehaviour writes Awake/OnEnable from inside AddComponent, before the test can set its journal;
// a subclass with the journal preset catches those.
Journal* g_journal = nullptr;
struct Recorded : JournalBehaviour {
    // The pointer is copied once, at construction, so a component made while no fixture is alive
    // keeps a null journal and records nothing.
    Recorded() { journal = g_journal; }
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { g_journal = &journal; }
    ~LifecycleTest() override { g_journal = nullptr; }
    // Declared before the world, so it is destroyed after it: components hold a raw pointer to
    // this list for as long as the world keeps them.
    Journal journal;
    engine::World world;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedFrameOrder) {
    world.AddHook(engine::FramePhase::Input, [&] { journal.push_back("input"); });
    world.AddHook(engine::FramePhase::FixedStep, [&] { journal.push_back("physics"); });
    world.AddHook(engine::FramePhase::AfterUpdate, [&] { journal.push_back("after-update"); });
    world.AddHook(engine::FramePhase::Draw, [&] { journal.push_back("draw"); });

    auto* object = world.CreateObject("o");
    object->AddComponent<Recorded>();
    EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable"}));
    journal.clear();

    // 0.02 s frames: exactly one fixed step per frame. Not started yet, so no FixedUpdate in frame 0.
    world.Step(0.02f);
    EXPECT_EQ(journal,
              (Journal{"input", "physics", "b.Start", "b.Update", "after-update", "b.LateUpdate", "draw"}));
    journal.clear();

    world.Step(0.02f);
    // FixedUpdate comes before the physics hook of the same fixed step, and Start does not run a
    // second time.
    EXPECT_EQ(journal, (Journal{"input", "b.FixedUpdate", "physics", "b.Update", "after-update",
                                "b.LateUpdate", "draw"}));
    journal.clear();

    world.Destroy(object);
    world.Step(0.02f);
    // An object destroyed between frames gets no further update hooks, but OnDisable and OnDestroy
    // wait until the frame has passed its after-update phase, just before drawing.
    EXPECT_EQ(journal, (Journal{"input", "physics", "after-update", "b.OnDisable", "b.OnDestroy", "draw"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndTheTimeFactor) {
    auto* b = world.CreateObject("o")->AddComponent<Recorded>();
    b->label = "b";
    world.Step(0.02f);  // starts
    // Counts entries by their text, so it relies on the label "b" and on the behaviour having
    // started; without the step above, the first fixed step would be missed.
    auto fixedSteps = [&](int frames, float dt) {
        journal.clear();
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
        return std::count(journal.begin(), journal.end(), "b.FixedUpdate");
    };
    // 120 frames of 1/120 s make 1 s, which holds 50 fixed steps of 0.02 s.
    EXPECT_EQ(fixedSteps(120, 1.0f / 120.0f), 50);  // one second of game time
    engine::Time::SetTimeScale(0.5f);
    EXPECT_EQ(fixedSteps(120, 1.0f / 120.0f), 25);  // half a second of game time
    // The scale is set by a static call, not on this world, so it is put back here for whatever
    // runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndStopUpdating) {
    auto* object = world.CreateObject("o");
    object->SetActive(false);
    object->AddComponent<Recorded>();
    // Stepping with the object inactive shows that even Awake is held back, not just the updates.
    world.Step(0.01f);
    EXPECT_TRUE(journal.empty());

    object->SetActive(true);
    EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable"}));
    // Lets Start and the first updates pass, so that the journal cleared below holds only what
    // deactivation causes.
    world.Step(0.01f);
    journal.clear();

    object->SetActive(false);
    world.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"b.OnDisable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    auto* parent = world.CreateObject("parent");
    auto* child = world.CreateObject("child", parent);
    auto* b = child->AddComponent<Recorded>();
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched; only the combined state changes, which is why
    // reactivating the parent is enough to bring the child back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(b->IsActiveAndEnabled());
    EXPECT_EQ(journal, (Journal{"b.OnDisable"}));
    EXPECT_EQ(world.Find("child"), nullptr) << "inactive objects are not found";
    parent->SetActive(true);
    EXPECT_EQ(world.Find("child"), child);
}

// Objects keep their transform version and activity rather than asking their ancestors each time:
// both must follow every change above them, and only those.
TEST_F(LifecycleTest, AnObjectSeesEveryChangeOfItsAncestorsAndNoneOfOthers) {
    auto* root = world.CreateObject("root");
    auto* middle = world.CreateObject("middle", root);
    auto* leaf = world.CreateObject("leaf", middle);
    auto* other = world.CreateObject("other");
    uint64_t seen = leaf->TransformVersion();
    // Reports whether the leaf's version changed since the previous call and remembers the new
    // one, so each change must be followed by its own call.
    auto moved = [&] {
        const uint64_t now = leaf->TransformVersion();
        const bool changed = now != seen;
        seen = now;
        return changed;
    };
    root->SetPosition({1, 0, 0});
    EXPECT_TRUE(moved());
    other->SetPosition({2, 0, 0});
    EXPECT_FALSE(moved());
    middle->SetLocalRotation(30);
    EXPECT_TRUE(moved());
    // Versions can be compared between objects: the middle object changed after the root did, so
    // its number is higher.
    EXPECT_GT(middle->TransformVersion(), root->TransformVersion());

    other->SetActive(false);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    middle->SetParent(other);  // under an inactive object, and away from root
    EXPECT_TRUE(moved());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    // The root is no longer an ancestor after the reparenting, so moving it must leave the leaf's
    // version alone.
    root->SetPosition({3, 0, 0});
    EXPECT_FALSE(moved());
    other->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(moved());
    other->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // A new child takes its activity from its parent at creation, without any later change to
    // trigger it.
    EXPECT_TRUE(world.CreateObject("late", leaf)->ActiveInHierarchy());
    leaf->SetActive(false);
    EXPECT_FALSE(leaf->Children().front()->ActiveInHierarchy());
}

TEST_F(LifecycleTest, AKeptComponentLookupFindsWhatGetComponentFinds) {
    auto* object = world.CreateObject("object");
    engine::ComponentLookup<Recorded> lookup;
    // A miss must not be remembered, since components are added to this same object right after.
    EXPECT_EQ(lookup.Get(*object), nullptr);
    auto* first = object->AddComponent<Recorded>();
    auto* second = object->AddComponent<Recorded>();
    EXPECT_EQ(lookup.Get(*object), first);
    world.Destroy(first);  // dead at once, released at the end of the frame
    EXPECT_EQ(lookup.Get(*object), second);
    world.Step(0.01f);
    EXPECT_EQ(lookup.Get(*object), second);
    auto* elsewhere = world.CreateObject("elsewhere");
    // The same lookup is now asked about another object and must not answer with the component it
    // kept for the first.
    EXPECT_EQ(lookup.Get(*elsewhere), nullptr);
    auto* third = elsewhere->AddComponent<Recorded>();
    EXPECT_EQ(lookup.Get(*elsewhere), third);
}

TEST_F(LifecycleTest, ABehaviourAddedDuringUpdateStartsOnTheNextFrame) {
    struct Spawner : engine::Behaviour {
        // Limits the spawning to one component, since Update runs again in the second frame.
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            auto* late = Owner().AddComponent<Recorded>();
            late->label = "late";
        }
    };
    world.CreateObject("o")->AddComponent<Spawner>();
    world.Step(0.01f);
    // The entries say "b" because Awake and OnEnable run inside AddComponent, before the label is
    // changed to "late".
    EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable"})) << "not started: no LateUpdate yet";
    journal.clear();
    world.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButKeepsItsObjectFindable) {
    auto* b = world.CreateObject("o")->AddComponent<Recorded>();
    world.Step(0.01f);
    b->SetEnabled(false);
    journal.clear();
    world.Step(0.01f);
    EXPECT_TRUE(journal.empty());
    // The search by type depends on the object being active, not on the component being enabled.
    EXPECT_EQ(world.FindObjectOfType<Recorded>(), b);
}

TEST_F(LifecycleTest, ObjectsAreFoundByNameTagAndTypeAmongActiveObjects) {
    auto* a = world.CreateObject("Player");
    a->SetTag("Player");
    auto* canvas = world.CreateObject("Canvas");
    auto* nested = world.CreateObject("Player", canvas);
    nested->SetTag("Player");
    EXPECT_EQ(world.Find("Player"), a) << "depth first over roots in order";
    EXPECT_EQ(world.FindAllWithTag("Player"), (std::vector<engine::SceneObject*>{a, nested}));
    a->SetActive(false);
    EXPECT_EQ(world.Find("Player"), nested);
    EXPECT_EQ(world.FindWithTag("Player"), nested);
}

TEST_F(LifecycleTest, InstanceIdsAreUnique) {
    auto* a = world.CreateObject("a");
    auto* b = world.CreateObject("b");
    auto* c = a->AddComponent<Recorded>();
    EXPECT_NE(a->InstanceId(), b->InstanceId());
    // Objects and components draw from the same set of ids, so an object and its component must
    // differ too.
    EXPECT_NE(a->InstanceId(), c->InstanceId());
}

}  // namespace
}  // namespace embers::test
