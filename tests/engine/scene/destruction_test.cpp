/*
 * Checks that destruction happens in two stages. World::Destroy marks an object or component at
 * once, so references and lookups stop finding it and destroy listeners run, while OnDisable,
 * OnDestroy and removal wait for the end of the next Step. Behaviours write their callbacks into a
 * shared journal, which most tests clear just before the part they examine, so the expected lists
 * hold the order of the callbacks from there on.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "tests/engine/scene/journal_behaviour.hpp"

namespace embers::test {
namespace {

class DestructionTest : public ::testing::Test {
protected:
    // Declared before the world and so destroyed after it, because the behaviours in the world
    // keep a plain pointer to the journal.
    Journal journal;
    engine::World world;

    // The journal is attached only after AddComponent returns, so callbacks made during that call
    // are not recorded.
    JournalBehaviour* Add(engine::SceneObject* object, const std::string& label) {
        auto* b = object->AddComponent<JournalBehaviour>();
        b->journal = &journal;
        b->label = label;
        return b;
    }
};

TEST_F(DestructionTest, ReferencesReadAsAbsentAtOnceAndMemoryGoesAtTheEndOfTheFrame) {
    auto* object = world.CreateObject("o");
    auto* b = Add(object, "b");
    engine::Ref<engine::SceneObject> objectRef = object;
    engine::Ref<JournalBehaviour> behaviourRef = b;
    world.Step(0.01f);
    journal.clear();

    world.Destroy(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(behaviourRef);
    // A reference to a destroyed object reads as empty but still remembers that it was set, which
    // tells it apart from one never assigned.
    EXPECT_TRUE(objectRef.WasAssigned());
    EXPECT_EQ(world.Find("o"), nullptr);
    EXPECT_TRUE(journal.empty()) << "OnDestroy waits for the end of the frame";

    world.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"b.OnDisable", "b.OnDestroy"})) << "no Update after the request";
    EXPECT_TRUE(world.Roots().empty());
}

TEST_F(DestructionTest, DestroyingAParentDestroysTheSubtreeAndRunsListenersAtOnce) {
    auto* parent = world.CreateObject("parent");
    auto* child = world.CreateObject("child", parent);
    Add(parent, "p");
    Add(child, "c");
    int parentListener = 0;
    int childListener = 0;
    parent->AddDestroyListener([&] { ++parentListener; });
    child->AddDestroyListener([&] {
        // The child's listener finds its parent dead already, so a listener cannot count on any
        // object of the subtree being alive.
        ++childListener;
        EXPECT_FALSE(parent->IsAlive()) << "the whole subtree is marked before listeners run";
    });
    engine::Ref<engine::SceneObject> childRef = child;
    journal.clear();

    world.Destroy(parent);
    world.Destroy(parent);  // twice is harmless
    // Both counts are checked before the Step, which shows that listeners run inside Destroy and
    // that the second call does not run them again.
    EXPECT_EQ(parentListener, 1);
    EXPECT_EQ(childListener, 1);
    EXPECT_FALSE(childRef);
    world.Step(0.01f);
    // The parent's component finishes both callbacks before the child's begins.
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(DestructionTest, ObjectsDestroyedDuringTheFlushAreFlushedToo) {
    struct DestroysOther : engine::Behaviour {
        engine::Ref<engine::SceneObject> other;
        // Runs during the end-of-frame flush, so it adds to the work while that work is being
        // done.
        void OnDestroy() override { GetWorldOf(Owner()).Destroy(other.Get()); }
        static engine::World& GetWorldOf(engine::SceneObject& o) { return o.GetWorld(); }
    };
    auto* first = world.CreateObject("first");
    auto* second = world.CreateObject("second");
    first->AddComponent<DestroysOther>()->other = second;
    Add(second, "second");
    // Together with the later step this makes 0.015 seconds, too short for a fixed step, so no
    // FixedUpdate appears in the expected journal.
    world.Step(0.005f);
    journal.clear();
    world.Destroy(first);
    world.Step(0.01f);
    // The second object is still alive during the updates of this frame, so it gets them, and is
    // then destroyed in the same flush as the first.
    EXPECT_EQ(journal,
              (Journal{"second.Update", "second.LateUpdate", "second.OnDisable", "second.OnDestroy"}));
    EXPECT_TRUE(world.Roots().empty());
}

TEST_F(DestructionTest, DestroyingOneComponentKeepsItsObject) {
    auto* object = world.CreateObject("o");
    auto* keep = Add(object, "keep");
    auto* gone = Add(object, "gone");
    world.Step(0.01f);
    journal.clear();
    world.Destroy(gone);
    EXPECT_EQ(object->GetComponent<JournalBehaviour>(), keep);
    world.Step(0.01f);
    // Two steps of 0.01 seconds add up to a fixed step, hence the FixedUpdate. The marked
    // component gets no updates, only its two closing callbacks after those of the one that stays.
    EXPECT_EQ(journal, (Journal{"keep.FixedUpdate", "keep.Update", "keep.LateUpdate", "gone.OnDisable",
                                "gone.OnDestroy"}));
    EXPECT_EQ(object->Components().size(), 1u);
}

TEST_F(DestructionTest, ASlotReusedByANewObjectDoesNotReviveOldReferences) {
    engine::Ref<engine::SceneObject> stale = world.CreateObject("old");
    world.Destroy(stale.Get());
    // Ends the frame so that the old object's slot is free; the objects made next can then take
    // it, and the old reference must still read as empty.
    world.Step(0.01f);
    for (int i = 0; i < 8; ++i)
        world.CreateObject("new");
    EXPECT_FALSE(stale);
}

TEST_F(DestructionTest, SceneLoadKeepsSurvivorsAndDestroysTheRest) {
    auto* survivor = world.CreateObject("survivor");
    survivor->DontDestroyOnLoad();
    auto* child = world.CreateObject("child of survivor", survivor);
    world.CreateObject("scene object");
    world.DestroySceneObjects();
    world.Step(0.01f);
    // The child was never marked to survive itself; it stays because its parent does. It is not a
    // root, so it is looked up by name instead.
    EXPECT_EQ(world.Roots(), (std::vector<engine::SceneObject*>{survivor}));
    EXPECT_EQ(world.Find("child of survivor"), child);
}

}  // namespace
}  // namespace embers::test
