#pragma once
// A trigger zone under the level: a character falling into it dies.

#include "engine/scene/behaviour.hpp"

namespace embers {

class OutOfRangeDead : public engine::Behaviour {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace embers
