#pragma once
// The base of the triggered level mechanisms: a button or a jump zone sets a mechanism going, stops it or
// switches its mode through TakeEffect without knowing what kind of mechanism it is.

#include "engine/scene/behaviour.hpp"

namespace embers {

class EffectObject : public engine::Behaviour {
public:
    virtual void TakeEffect() = 0;
};

}  // namespace embers
