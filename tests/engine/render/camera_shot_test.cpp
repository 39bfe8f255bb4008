// Camera shots taking the camera over by priority, and the blender's way to them and back.

#include "engine/render/camera_shot.hpp"
#include "engine/render/camera_blender.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace embers::test {
namespace {

class CameraShots : public RenderFixture {
protected:
    CameraShots() {
        camera = AddCamera({0, 0});
        blender = camera->Owner().AddComponent<engine::CameraBlender>();
        blender->blendTime = 0.5f;
    }
    // The world owns the shot. Size is half the view's height, so 3 gives a view 6 units high, and
    // 0 leaves the camera's own size in force.
    engine::CameraShot* Shot(engine::Vec2 at, int priority, float size = 0) {
        engine::SceneObject* object = world.CreateObject("Shot");
        object->SetPosition({at.x, at.y, 0});
        auto* shot = object->AddComponent<engine::CameraShot>();
        shot->priority = priority;
        shot->size = size;
        return shot;
    }
    // Reads the blended centre, which can differ from OwnCenter() while a shot is in charge.
    float X() { return camera->Center().x; }
    void Frames(int n) {
        // An eighth of a second is exact in binary, so four steps add up to exactly the blend time
        // of 0.5.
        for (int i = 0; i < n; ++i)
            world.Step(0.125f);
    }
    engine::Camera* camera = nullptr;
    engine::CameraBlender* blender = nullptr;
};

TEST_F(CameraShots, TheHighestPriorityAboveZeroTakesOverBlendingThereAndBack) {
    engine::CameraShot* quiet = Shot({-20, 0}, 0);
    Frames(2);
    EXPECT_EQ(X(), 0) << "a shot of priority 0 waits for a timeline";

    engine::CameraShot* low = Shot({8, 0}, 1, 3);
    Frames(1);  // the blend starts
    EXPECT_GT(X(), 0);
    EXPECT_LT(X(), 8);
    Frames(3);  // half a second in all
    EXPECT_FLOAT_EQ(X(), 8);
    EXPECT_FLOAT_EQ(camera->ViewSize().y, 6);
    EXPECT_FLOAT_EQ(camera->OwnCenter().x, 0) << "the camera's object stays where its follow put it";

    // The lower shot stays enabled, so only priority decides between the two.
    engine::CameraShot* high = Shot({16, 0}, 5);
    Frames(4);
    EXPECT_FLOAT_EQ(X(), 16) << "the higher priority wins";
    EXPECT_FLOAT_EQ(camera->ViewSize().y, camera->OwnViewSize().y) << "a shot of size 0 keeps the camera's";

    // Both go off before the next step, otherwise the lower shot at 8 would take over instead of
    // the camera's own view.
    high->SetEnabled(false);
    low->SetEnabled(false);
    Frames(2);
    EXPECT_GT(X(), 0) << "on the way back";
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 0) << "the default shot again";
    // With the other two disabled, raising this one above zero makes it the only candidate.
    quiet->priority = 2;
    blender->blendTime = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(X(), -20) << "without a blend time it cuts";
}

}  // namespace
}  // namespace embers::test
