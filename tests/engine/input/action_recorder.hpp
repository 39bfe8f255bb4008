#pragma once
// A player behaviour that writes down every action it hears, and its own Update, as text:
// "move(1,0)", "jump", "use", "dash", "update".

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input_action_receiver.hpp"
#include "engine/scene/behaviour.hpp"

namespace embers::test {

inline std::string MoveText(engine::Vec2 v) {
    std::ostringstream out;
    out << "move(" << v.x << "," << v.y << ")";
    return out.str();
}

struct ActionRecorder : engine::Behaviour, engine::InputActionReceiver {
    std::vector<std::string> heard;
    bool recordUpdates = false;
    // Also written here: a journal that outlives the recorder, for tests that destroy it.
    std::vector<std::string>* journal = nullptr;

    void Write(std::string text) {
        if (journal) journal->push_back(text);
        heard.push_back(std::move(text));
    }
    void OnMove(engine::Vec2 value) override { Write(MoveText(value)); }
    void OnJump() override { Write("jump"); }
    void OnUse() override { Write("use"); }
    void OnDash() override { Write("dash"); }
    void Update() override {
        if (recordUpdates) Write("update");
    }
    // What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

}  // namespace embers::test
