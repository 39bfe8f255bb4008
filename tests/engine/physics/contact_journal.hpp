#pragma once
// A behaviour that writes down every contact callback it gets, and a small world to run physics in.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/world.hpp"
#include "tests/support/layer_names.hpp"

namespace embers::test {

struct ContactEvent {
    std::string what;   // "trigger-enter", "collision-stay", ...
    std::string other;  // the other object's name
    engine::Vec2 normal;
    int step = 0;
};

class ContactJournal : public engine::Behaviour {
public:
    std::vector<ContactEvent> events;
    const int* stepCounter = nullptr;
    // Also written here: survives the journal's object being destroyed.
    std::vector<ContactEvent>* mirror = nullptr;

    void OnTriggerEnter(engine::Collider& other) override { Note("trigger-enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("trigger-stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("collision-enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Note("collision-stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("collision-exit", c); }

    // The kinds of event in order, with repeats of the same kind collapsed ("enter", "stay" x 5 -> 2).
    std::vector<std::string> Story() const {
        std::vector<std::string> story;
        for (const auto& e : events) {
            if (story.empty() || story.back() != e.what) story.push_back(e.what);
        }
        return story;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events)
            n += e.what == what;
        return n;
    }
    // The objects whose enter or stay of that kind ("trigger" or "collision") came in step `step`: those
    // touching then.
    std::set<std::string> TouchingIn(int step, const std::string& kind) const {
        std::set<std::string> touching;
        for (const auto& e : events) {
            if (e.step == step && (e.what == kind + "-enter" || e.what == kind + "-stay"))
                touching.insert(e.other);
        }
        return touching;
    }
    std::optional<ContactEvent> Last(const std::string& what) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->what == what) return *it;
        }
        return std::nullopt;
    }

private:
    void Note(const char* what, engine::Collider& other) {
        Keep({what, other.Owner().Name(), {}, stepCounter ? *stepCounter : 0});
    }
    void Keep(const ContactEvent& e) {
        events.push_back(e);
        if (mirror) mirror->push_back(e);
    }
    void Note(const char* what, const engine::Collision& c) {
        EXPECT_EQ(&c.ownCollider->Owner(), &Owner()) << "the own collider belongs to the receiver";
        EXPECT_EQ(c.otherObject, &c.otherCollider->Owner());
        Keep({what, c.otherObject->Name(), c.normal, stepCounter ? *stepCounter : 0});
    }
};

class PhysicsScenario : public ::testing::Test {
protected:
    // A box of `size` at `position`; with a body type it gets a Rigidbody2D, else it is static.
    engine::SceneObject* Box(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                             std::optional<engine::BodyType> body = std::nullopt, bool trigger = false) {
        engine::SceneObject* o = world.CreateObject(name);
        o->SetPosition({position.x, position.y, 0});
        if (body) {
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->SetBodyType(*body);
            rb->SetFixedRotation(true);
        }
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    ContactJournal* Journal(engine::SceneObject* o) {
        auto* j = o->AddComponent<ContactJournal>();
        j->stepCounter = &steps;
        return j;
    }
    // Starts new behaviours without a physics step.
    void Settle() { world.Step(0); }
    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            world.Step(0.02f);
        }
    }
    void StepUntil(const std::function<bool()>& done, int limit = 500) {
        for (int i = 0; i < limit && !done(); ++i)
            Steps(1);
    }

    ScopedLayerNames layers;
    engine::World world;
    int steps = 0;
};

}  // namespace embers::test
