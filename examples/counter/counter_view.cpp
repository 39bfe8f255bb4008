/*
 * Turns button clicks into architecture commands and displays the resulting count. Start wires
 * both directions: a click sends a command, and a CountChangedEvent brings the new count to Show,
 * which writes it to the log and the text.
 */
#include "examples/counter/counter_view.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "examples/counter/counter_architecture.hpp"
#include "examples/counter/counter_commands.hpp"
#include "examples/counter/counter_model.hpp"

namespace counter {

void CounterView::Start() {
    CounterArchitecture& architecture = CounterArchitecture::Interface();
    // An unset reference skips just that button; the others still work.
    if (engine::Button* add = addButton.Get())
        add->AddListener([] { CounterArchitecture::Interface().Send(IncreaseCountCommand()); });
    if (engine::Button* sub = subButton.Get())
        sub->AddListener([] { CounterArchitecture::Interface().Send(DecreaseCountCommand()); });
    if (engine::Button* nothing = nothingButton.Get())
        nothing->AddListener([] { CounterArchitecture::Interface().Send(DoNothingCommand()); });
    // Ends with the view, so that a destroyed view receives nothing.
    architecture.Subscribe<CountChangedEvent>([this](const CountChangedEvent& e) { Show(e.count); })
        .UnsubscribeWhenDestroyed(Owner());
    // The event reports only later changes, so the starting count is read from the model once.
    if (CounterModel* model = architecture.GetModel<CounterModel>()) Show(model->Count());
}

void CounterView::Show(int count) {
    engine::log::Info("计数：" + std::to_string(count));
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(count));
}

void CounterView::Reflect(engine::TypeBuilder<CounterView>& t) {
    // These strings are the keys that scene files use, so renaming one breaks existing scenes.
    t.Field("addButton", &CounterView::addButton)
        .Field("subButton", &CounterView::subButton)
        .Field("nothingButton", &CounterView::nothingButton)
        .Field("countText", &CounterView::countText);
}

}  // namespace counter
