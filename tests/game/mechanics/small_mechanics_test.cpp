/*
 * Runs two components in bare worlds, without a level or the game architecture. Interactable is
 * called directly and answers at once, while StickDirectionNotice does its work in World::Step, so
 * its test moves the handle, steps once and then reads the direction and the arrow's position.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/mechanics/interactable.hpp"
#include "game/mechanics/stick_direction_notice.hpp"

namespace embers::test {
namespace {

TEST(Interactable, WithoutHandlersStepOnAnswersTheOriginCellAndDoesNothingElse) {
    engine::World world;
    auto* hook = world.CreateObject("tiles")->AddComponent<Interactable>();
    engine::SceneObject* player = world.CreateObject("Player");
    EXPECT_EQ(hook->stepOn({3.5f, 2.5f}, *player), (engine::CellPos{0, 0, 0}));
    hook->Interact({1, 2, 0}, *player);  // harmless

    std::vector<int> calls;
    hook->SetStepOnHandler([&](engine::Vec2, engine::SceneObject&) {
        calls.push_back(1);
        return engine::CellPos{1, 1, 0};
    });
    // A second handler joins the first instead of replacing it; both run, and the last return
    // value becomes the answer. The casts cut {3.5, 2.5} down to cell {3, 2}.
    hook->SetStepOnHandler([&](engine::Vec2 p, engine::SceneObject&) {
        calls.push_back(2);
        return engine::CellPos{static_cast<int>(p.x), static_cast<int>(p.y), 0};
    });
    EXPECT_EQ(hook->stepOn({3.5f, 2.5f}, *player), (engine::CellPos{3, 2, 0})) << "the last handler's cell";
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "handlers add up, called in order";
}

TEST(StickDirectionNotice, TheArrowCirclesTheRestPositionAndRestsStraightAbove) {
    engine::World world;
    engine::SceneObject* stick = world.CreateObject("Stick");
    engine::SceneObject* handle = world.CreateObject("Handle", stick);
    engine::SceneObject* arrow = world.CreateObject("Arrow", stick);
    auto* handleRect = handle->AddComponent<engine::RectTransform>();
    auto* arrowRect = arrow->AddComponent<engine::RectTransform>();
    // The rest position has to be set before the first step, because later offsets are measured
    // from {10, 20}.
    handleRect->anchoredPosition = {10, 20};
    auto* notice = handle->AddComponent<StickDirectionNotice>();
    notice->directionNotice = arrow;
    notice->radius = 100;
    world.Step(0.01f);
    EXPECT_EQ(notice->direction, (engine::Vec2{0, 0}));
    EXPECT_EQ(arrowRect->anchoredPosition, (engine::Vec2{10, 120})) << "at rest: straight above the centre";

    // The offset (30, -40) has length 50, giving the direction (0.6, -0.8). Times the radius of
    // 100 that is (60, -80), so the arrow lands at (70, -60).
    handleRect->anchoredPosition = {10 + 30, 20 - 40};  // pushed right and down
    world.Step(0.01f);
    EXPECT_NEAR(notice->direction.x, 0.6f, 1e-5);
    EXPECT_NEAR(notice->direction.y, -0.8f, 1e-5);
    EXPECT_NEAR(arrowRect->anchoredPosition.x, 10 + 60, 1e-3);
    EXPECT_NEAR(arrowRect->anchoredPosition.y, 20 - 80, 1e-3);
}

}  // namespace
}  // namespace embers::test
