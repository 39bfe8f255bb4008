/*
 * Both commands go through one helper that changes the model and then announces it.
 */
#include "examples/counter/counter_commands.hpp"

#include "engine/architecture/architecture_base.hpp"
#include "examples/counter/counter_model.hpp"

namespace counter {
namespace {

// Without a model nothing changes and nothing is published. The event is built after SetCount, so
// it carries the new value.
void ChangeCount(engine::ArchitectureBase& architecture, int by) {
    CounterModel* model = architecture.GetModel<CounterModel>();
    if (!model) return;
    model->SetCount(model->Count() + by);
    architecture.Publish(CountChangedEvent{model->Count()});
}

}  // namespace

void IncreaseCountCommand::OnExecute() {
    ChangeCount(GetArchitecture(), 1);
}

void DecreaseCountCommand::OnExecute() {
    ChangeCount(GetArchitecture(), -1);
}

}  // namespace counter
