#pragma once
// The demo's screen: three buttons and the number. A controller of the architecture: its buttons send
// commands, and it learns of changes by subscribing to the event, never by reading another part's
// fields.
//
//   {"type": "CounterView", "addButton": {"$ref": 2}, "subButton": {"$ref": 3},
//    "nothingButton": {"$ref": 4}, "countText": {"$ref": 5}}

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace counter {

class CounterView final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> addButton;
    engine::Ref<engine::Button> subButton;
    engine::Ref<engine::Button> nothingButton;
    engine::Ref<engine::Text> countText;

    static void Reflect(engine::TypeBuilder<CounterView>& t);

protected:
    // Wires the buttons to the commands and shows the count on every change.
    void Start() override;

private:
    void Show(int count);
};

}  // namespace counter
