// The object pool on a bare world with two look-alike templates (tests/fixtures/pool) and the shipped
// bullet: identity and order of reuse, placement, the delayed hand-back and its stale cases, dead idle
// copies, and what happens without a pool.

#include <gtest/gtest.h>

#include "engine/resources/resources.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/enemies/bullet.hpp"
#include "game/tavrin/objects/object_pool.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using Tavrin::Objects::ObjectPool;

// The members initialise in declaration order: the overlay folder is laid out, the world opens on
// it, and the two templates load after that. The constructor body runs last, so the pool is added
// to a world whose content is already in place. Moving a template above `game` would load it
// before the world exists.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : content({GameWorld::ShippedContent(), FixturePath("pool")}), game(content.Path()) {
        poolObject = game.World().CreateObject("ObjectPool");
        pool = poolObject->AddComponent<ObjectPool>();
        // A frame passes before the test body, so each test starts with a pool that has already
        // lived through one update.
        game.Frames(1);
    }

    static ObjectPool::Template Load(const std::string& path) {
        return engine::resources::Load<engine::TemplateAsset>(path);
    }
    // The parent is checked for null before its name is read, because an object in use normally
    // sits at the root. Going by the holder's name rather than its pointer lets the same check
    // work after the holder has been destroyed and made anew.
    static bool Parked(const engine::SceneObject& object) {
        return !object.ActiveSelf() && object.Parent() && object.Parent()->Name() == "PoolManager";
    }

    OverlayContent content;
    GameWorld game;
    engine::SceneObject* poolObject = nullptr;
    ObjectPool* pool = nullptr;
    ObjectPool::Template crate = Load("Prefabs/Test/Crate");
    ObjectPool::Template twin = Load("Prefabs/Test/CrateTwin");
};

TEST_F(ObjectPoolTest, AHandedBackObjectIsParkedAndComesBackAsTheVerySameObject) {
    engine::SceneObject* first = ObjectPool::Instantiate(crate);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(pool->PoolOf("Prefabs/Test/Crate")->InUseCount(), 1u);

    ObjectPool::Destroy(first);
    EXPECT_TRUE(first->IsAlive()) << "the pool never destroys a copy";
    EXPECT_TRUE(Parked(*first));
    EXPECT_EQ(first->Parent(), pool->PoolManager());

    // The idle copy must be preferred over building a new one, and it leaves the idle list as it
    // goes out. Otherwise a later request could hand the same object to a second user.
    engine::SceneObject* again = ObjectPool::Instantiate(crate);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Parent(), nullptr) << "taken out from under PoolManager";
    EXPECT_EQ(pool->PoolOf("Prefabs/Test/Crate")->IdleCount(), 0u);
}

// Both crates are handed back before either is asked for again, so the order shows: a queue gives
// a, then b, where a stack would give b first.
TEST_F(ObjectPoolTest, IdleObjectsAreGivenOutOldestFirstAndTemplatesNeverShare) {
    engine::SceneObject* a = ObjectPool::Instantiate(crate);
    engine::SceneObject* b = ObjectPool::Instantiate(crate);
    engine::SceneObject* c = ObjectPool::Instantiate(twin);
    ASSERT_NE(a, b);
    ObjectPool::Destroy(a);
    ObjectPool::Destroy(b);
    ObjectPool::Destroy(c);
    EXPECT_EQ(ObjectPool::Instantiate(crate), a);
    EXPECT_EQ(ObjectPool::Instantiate(crate), b);
    // With a and b out again, the one idle copy left is the twin's. The crate's pool is therefore
    // empty and has to build a new object, although an identical-looking one is parked.
    engine::SceneObject* fresh = ObjectPool::Instantiate(crate);
    EXPECT_NE(fresh, c) << "a look-alike template's copy is not this template's";
    EXPECT_EQ(ObjectPool::Instantiate(twin), c);
}

TEST_F(ObjectPoolTest, PlacedUnderAParentTheObjectKeepsTheWorldPositionAndRotationAsked) {
    engine::SceneObject* parent = game.World().CreateObject("Holder");
    // The parent is moved, turned and scaled so that local and world values differ. If the
    // requested 45 degrees were written as a local rotation, the object would read 30 + 45 = 75 in
    // the world.
    parent->SetPosition({10, 5, 0});
    parent->SetRotation(30);
    parent->SetLocalScale({2, 2, 1});
    // Recycled too: it comes from under PoolManager, parked elsewhere.
    ObjectPool::Destroy(ObjectPool::Instantiate(crate, engine::Vec3{-40, 7, 0}, 10.0f));

    // This takes the copy just handed back, so its old place and rotation of 10 degrees must be
    // overwritten, not carried over.
    engine::SceneObject* placed = ObjectPool::Instantiate(crate, engine::Vec3{3, -2, 0}, 45.0f, parent);
    EXPECT_EQ(placed->Parent(), parent);
    // The comparison needs a tolerance, because the world values pass through the parent's
    // rotation and scale and pick up rounding.
    EXPECT_NEAR(placed->Position().x, 3, 1e-4);
    EXPECT_NEAR(placed->Position().y, -2, 1e-4);
    EXPECT_NEAR(placed->Rotation(), 45, 1e-3);
    engine::SceneObject* child = ObjectPool::Instantiate(crate, parent);
    EXPECT_EQ(child->Parent(), parent);
}

TEST_F(ObjectPoolTest, TheHandBackActionRunsWithTheObjectAlreadyInactiveAndParked) {
    engine::SceneObject* object = ObjectPool::Instantiate(crate);
    bool ran = false;
    // Without a delay the action runs inside the Destroy call itself. That is why the lambda may
    // capture locals by reference and `ran` can be checked straight afterwards with no frame in
    // between.
    ObjectPool::Destroy(object, [&](engine::SceneObject& parked) {
        ran = true;
        EXPECT_EQ(&parked, object);
        EXPECT_TRUE(Parked(parked));
    });
    EXPECT_TRUE(ran);
}

// A frame is 1/120 s of real time. At scale 1 the 2 s delay takes 2 * 120 = 240 frames; at 0.5 a
// frame adds 1/240 s of game time, so it takes 480.
TEST_F(ObjectPoolTest, ADelayedHandBackWaitsGameTimeSoHalfTheTimeScaleDoublesTheRealWait) {
    struct Case {
        float timeScale;
        int frames;  // 2 s of game time in frames of 1/120 s
    };
    for (Case c : {Case{1.0f, 240}, Case{0.5f, 480}}) {
        engine::Time::SetTimeScale(c.timeScale);
        engine::SceneObject* object = ObjectPool::Instantiate(crate);
        int ranAt = -1;
        int frame = 0;
        // `frame` is raised before the frame runs, so the action records the number of the frame
        // it runs in. Equality with the loop's final count proves that parking and action fall in
        // the same frame.
        ObjectPool::Destroy(object, 2.0f, [&](engine::SceneObject&) { ranAt = frame; });
        // The limit of 2000 frames ends the loop with a failed count, instead of a hang, if the
        // hand-back never comes.
        while (!Parked(*object) && frame < 2000) {
            ++frame;
            game.Frames(1);
        }
        EXPECT_EQ(frame, c.frames) << "time scale " << c.timeScale;
        EXPECT_EQ(ranAt, frame);
        ObjectPool::Instantiate(crate);  // in use again for the next case
    }
    // The time scale is static state that outlives the fixture, so it is put back for the tests
    // that follow.
    engine::Time::SetTimeScale(1);
}

// Both uses share one pointer, so the pointer alone can't tell the pending request from the
// current use. The 0.5 s delay ends after 60 frames, and the 120 run here carry the test well past
// it.
TEST_F(ObjectPoolTest, ADelayedHandBackLeavesAnObjectThatWasHandedBackAndOutAgainToItsNewUse) {
    engine::SceneObject* object = ObjectPool::Instantiate(crate);
    bool late = false;
    ObjectPool::Destroy(object, 0.5f, [&](engine::SceneObject&) { late = true; });
    ObjectPool::Destroy(object);
    ASSERT_EQ(ObjectPool::Instantiate(crate), object) << "the new user has it";
    game.Frames(120);
    EXPECT_FALSE(late);
    EXPECT_TRUE(object->ActiveSelf()) << "not parked in the middle of its new use";
    EXPECT_NE(pool->HandOutOf(*object), 0u);
}

TEST_F(ObjectPoolTest, ADelayedHandBackOfAnObjectGoneMeanwhileDoesNothing) {
    engine::SceneObject* object = ObjectPool::Instantiate(crate);
    bool late = false;
    ObjectPool::Destroy(object, 0.2f, [&](engine::SceneObject&) { late = true; });
    // The object is destroyed behind the pool's back while its hand-back is pending. The delay of
    // 0.2 s is 24 frames, so it runs out within the 60 that follow, when there is nothing left to
    // park.
    game.World().Destroy(object);
    game.Frames(60);
    EXPECT_FALSE(late);
}

TEST_F(ObjectPoolTest, IdleCopiesDestroyedWithTheirHolderAreDroppedWithAWarningAndReplaced) {
    engine::SceneObject* old = ObjectPool::Instantiate(crate);
    ObjectPool::Destroy(old);
    // The parked copy is a child of this holder and dies with it, which leaves the pool with an
    // idle entry for a dead object.
    game.World().Destroy(pool->PoolManager());
    game.Frames(1);
    // Capturing begins after the holder is gone, so the count covers the warning given when the
    // next request meets the dead entry.
    LogCapture log;
    engine::SceneObject* fresh = ObjectPool::Instantiate(crate);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_TRUE(fresh->ActiveSelf());
    EXPECT_EQ(log.Count("Prefabs/Test/Crate的对象池里有一个闲置对象已被销毁"), 1);
    ObjectPool::Destroy(fresh);
    EXPECT_TRUE(Parked(*fresh)) << "a new holder is made for it";
}

// Two kinds of refusal are covered: an object made without the pool, and one already handed back.
// Both are ignored without a log line, so a second hand-back can't queue one copy twice.
TEST_F(ObjectPoolTest, ObjectsThePoolDidNotHandOutAreLeftAlone) {
    engine::SceneObject* stranger = engine::Instantiate(*crate);
    engine::SceneObject* twice = ObjectPool::Instantiate(crate);
    ObjectPool::Destroy(twice);
    LogCapture log;
    ObjectPool::Destroy(stranger);
    ObjectPool::Destroy(twice);
    EXPECT_TRUE(stranger->IsAlive());
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->Parent(), nullptr);
    EXPECT_TRUE(Parked(*twice));
    EXPECT_TRUE(log.Lines().empty());
    // Objects that end themselves go back when pooled and are destroyed plainly otherwise.
    ObjectPool::Recycle(*stranger);
    EXPECT_FALSE(stranger->IsAlive());
}

TEST_F(ObjectPoolTest, SingleObjPoolRefusesToTakeBackWhatItDoesNotHold) {
    Tavrin::Objects::SceneObjectPool single(crate);
    engine::Ref<engine::SceneObject> item = single.Get();
    ASSERT_TRUE(item);
    EXPECT_TRUE(single.Release(item));
    LogCapture log;
    // The item is already idle at this point. Accepting it again would list it twice and let two
    // callers receive the same object.
    EXPECT_FALSE(single.Release(item));
    EXPECT_EQ(log.Count("名为Crate的对象可能已经被回收"), 1);
    EXPECT_EQ(single.Get(), item);
}

// Four calls are made without a pool, two that create and two that end an object, yet the warning
// is counted once. The hand-back action still runs, so callers relying on it work with or without
// a pool.
TEST_F(ObjectPoolTest, WithoutALivePoolObjectsAreMadeAndDestroyedPlainlyAfterOneWarning) {
    game.World().Destroy(poolObject);
    EXPECT_EQ(ObjectPool::Instance(), nullptr) << "a destroyed pool reads as absent";
    LogCapture log;
    engine::SceneObject* a = ObjectPool::Instantiate(crate, engine::Vec3{1, 2, 0}, 0.0f);
    engine::SceneObject* b = ObjectPool::Instantiate(crate);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Position().x, 1);
    bool ran = false;
    ObjectPool::Destroy(a, [&](engine::SceneObject&) { ran = true; });
    ObjectPool::Recycle(*b);
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(b->IsAlive());
    EXPECT_TRUE(ran);
    EXPECT_EQ(log.Count("场景里没有对象池"), 1);
    game.Frames(1);

    // A new pool takes over and warns again only after it is gone too.
    game.World().CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    // No frame runs after the component is added, so the new pool must be usable straight away.
    // The object staying alive after Destroy shows that it was parked, not destroyed plainly.
    engine::SceneObject* pooled = ObjectPool::Instantiate(crate);
    ObjectPool::Destroy(pooled);
    EXPECT_TRUE(pooled->IsAlive());
    EXPECT_EQ(log.Count("场景里没有对象池"), 1);
}

}  // namespace
}  // namespace embers::test

namespace embers::test {
namespace {

using Tavrin::Objects::ObjectPool;

// The real game on the enemies' fixture level, whose pool is part of the level.
class LevelPoolTest : public FlowTest {
protected:
    LevelPoolTest() : FlowTest("enemies") {}
    // Loads the level (again) and runs until its own pool is up.
    void EnterLevel() {
        // A reference to the old pool reads as null once that pool is destroyed. Waiting for
        // `!old` matters on a second entry: the old pool and player still exist at first and would
        // satisfy the other two conditions at once. On a first entry without a pool it is null
        // from the start.
        engine::Ref<ObjectPool> old = ObjectPool::Instance();
        Root().LoadScene(std::make_unique<Level1Scene>(), true, true);
        ASSERT_TRUE(game.FramesUntil([&] { return !old && ObjectPool::Instance() && Find("Player"); }));
    }
    ObjectPool::Template bullet = engine::resources::Load<engine::TemplateAsset>("Prefabs/Enemies/Bullet");
};

TEST_F(LevelPoolTest, ADelayedHandBackOutlivesTheLevelButLeavesItsObjectsAndTheNextLevelsAlone) {
    BootToStartPanel();
    EnterLevel();
    // These are references, not raw pointers, so they can be tested after the level that owned
    // their objects has ended.
    engine::Ref<ObjectPool> first = ObjectPool::Instance();
    engine::Ref<engine::SceneObject> shot = ObjectPool::Instantiate(bullet, engine::Vec3{0, 30, 0}, 90.0f);
    // The long lifetime keeps the bullet from ending itself during the test, so what happens to it
    // comes from the level change or the pool.
    shot->GetComponent<Bullet>()->lifeTime = 100;
    bool late = false;
    ObjectPool::Destroy(shot.Get(), 1.0f, [&](engine::SceneObject&) { late = true; });

    // The level is entered again: its pool, its parked copies and the shot end with it.
    EnterLevel();
    EXPECT_FALSE(first);
    EXPECT_FALSE(shot);
    engine::SceneObject* next = ObjectPool::Instantiate(bullet, engine::Vec3{0, 30, 0}, 90.0f);
    next->GetComponent<Bullet>()->lifeTime = 100;
    // 240 frames are 2 s, past the 1 s delay even if the level load used up none of it.
    game.Frames(240);
    EXPECT_FALSE(late) << "the routine found its object gone";
    EXPECT_TRUE(next->ActiveSelf()) << "and did not park the new level's shot";
    EXPECT_NE(ObjectPool::Instance()->HandOutOf(*next), 0u);
}

}  // namespace
}  // namespace embers::test
