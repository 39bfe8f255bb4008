#pragma once
// What a dead enemy leaves behind: its animator plays the death frames, then the object removes itself
// after `lifeTime` seconds of game time.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

class EnemyRemains : public engine::Behaviour {
public:
    float lifeTime = 1;

    static void Reflect(engine::TypeBuilder<EnemyRemains>& t);

protected:
    void Update() override;

private:
    float timer = 0;
};

}  // namespace embers
