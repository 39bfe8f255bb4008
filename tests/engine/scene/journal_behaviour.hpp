#pragma once
// A behaviour that writes every hook it receives into a shared journal, so tests can check the order.

#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/scene_object.hpp"

namespace embers::test {

using Journal = std::vector<std::string>;

class JournalBehaviour : public engine::Behaviour {
public:
    Journal* journal = nullptr;
    std::string label = "b";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }

    void Note(const std::string& hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

}  // namespace embers::test
