/*
 * Makes CounterView available to scene files by registering it in the module "Counter".
 */
#include "examples/counter/counter_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "examples/counter/counter_view.hpp"

namespace counter {

void RegisterCounterTypes() {
    engine::TypeRegistry::Instance().Module("Counter").Register<CounterView>("CounterView");
}

}  // namespace counter
