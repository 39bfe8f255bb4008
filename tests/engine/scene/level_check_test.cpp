// Checks that component types declare beside their fields, run over a built world by the level check.

#include <gtest/gtest.h>

#include "engine/resources/load_report.hpp"
#include "engine/scene/level_check.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace embers::test {
namespace {

// A probe whose check asks the world for its partner by name.
class Partnered : public engine::Component {
public:
    std::string partner;
    void CheckPartner(engine::LevelCheck& check) const {
        ++checks;
        if (!check.GetWorld().Find(partner)) check.Problem(*this, "no object named " + partner);
    }
    static void Reflect(engine::TypeBuilder<Partnered>& t) {
        t.Field("partner", &Partnered::partner);
        t.Check(&Partnered::CheckPartner);
    }
    mutable int checks = 0;
};

TEST(LevelCheck, EveryComponentOfADeclaringTypeIsCheckedActiveOrNotAndItsProblemsNameFileAndObject) {
    engine::TypeRegistry::Instance().Register<Partnered>("Partnered");
    engine::World world;
    engine::SceneObject* root = world.CreateObject("Root");
    engine::SceneObject* hidden = world.CreateObject("Hidden", root);
    hidden->SetActive(false);
    auto* a = root->AddComponent("Partnered");
    auto* b = hidden->AddComponent("Partnered");
    static_cast<Partnered*>(a)->partner = "Hidden";  // inactive objects cannot be found by name
    static_cast<Partnered*>(b)->partner = "Root";

    engine::LoadReport report;
    engine::ScopedLoadReport scope(report);
    EXPECT_EQ(engine::RunLevelChecks(world, "Scenes/Probe"), 1);
    EXPECT_EQ(static_cast<Partnered*>(a)->checks, 1);
    EXPECT_EQ(static_cast<Partnered*>(b)->checks, 1);
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_EQ(report.Problems().front(), "Scenes/Probe: object 'Root' Partnered: no object named Hidden");
}

}  // namespace
}  // namespace embers::test
