#pragma once
// The demo's one model: a number that several parts of the program share. Models hold values; only
// commands change them, and they announce each change with an event.

#include "engine/architecture/model.hpp"

namespace counter {

class CounterModel final : public engine::Model {
public:
    int Count() const { return count_; }
    void SetCount(int count) { count_ = count; }

private:
    // Runs once, when the architecture is built: the count starts at 0.
    void OnInit() override { count_ = 0; }

    int count_ = 0;
};

// Published after every change of the count, with the new value.
struct CountChangedEvent {
    int count = 0;
};

}  // namespace counter
