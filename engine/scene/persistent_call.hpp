#pragma once
// Calls of a public operation by name, set up in level data: "when this happens, call `method` on that
// object". The operation is looked up among the registered methods of the target's components
// (TypeBuilder::Method); the first component that has it is called.
//
//   "onDamage": [{"target": {"$ref": 12}, "method": "TakeDamage"}]

#include <string>
#include <string_view>

#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

// Calls the no-argument operation on the first component of the object that has it; false (and a
// warning naming the object and the operation) when none has.
bool InvokeMethod(SceneObject& target, std::string_view method);
// The same with an integer argument.
bool InvokeMethod(SceneObject& target, std::string_view method, int value);

struct PersistentCall {
    Ref<SceneObject> target;
    std::string method;

    // A target that is gone is skipped with a warning.
    void Invoke() const;
    void Invoke(int value) const;

    static void Reflect(TypeBuilder<PersistentCall>& t);
};

}  // namespace engine
