/*
 * Supplies the architecture's registration step, which hands over ownership of a new counter
 * model.
 */
#include "examples/counter/counter_architecture.hpp"

#include <memory>

#include "examples/counter/counter_model.hpp"

namespace counter {

void CounterArchitecture::Register() {
    RegisterModel(std::make_unique<CounterModel>());
}

}  // namespace counter
