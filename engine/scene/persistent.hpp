#pragma once
// Keeps its scene object across scene loads. Scenes that are loaded again (the start scene after a
// level) would bring a second copy; with `unique` set, a copy whose name is already kept removes itself,
// so the first one stays.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class Persistent : public Behaviour {
public:
    bool unique = true;
    static void Reflect(TypeBuilder<Persistent>& t);

protected:
    void Awake() override;
};

// Registers the engine core's own component types.
void RegisterCoreTypes();

}  // namespace engine
