/*
 * Follows the game-time factor through an event, switching the button and its image together, and
 * turns a press into a SpeedUpCommand.
 */
#include "game/ui/speed_up_ui_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/speed_up_command.hpp"

namespace embers {

void SpeedUpUIController::Start() {
    _button = GetComponent<engine::Button>();
    _image = GetComponent<engine::Image>();
    auto& architecture = GameRootArchitecture::Interface();
    // The handler captures this, so the subscription ends with the owner. Until the first event
    // both components keep the state they were loaded with.
    architecture
        .Subscribe<GameTimeScaleChangeEvent>([this](const GameTimeScaleChangeEvent& e) {
            // An exact comparison: 0.5 shows the button, 1 hides it.
            bool shown = e.gametimescale != 1.0f;
            if (engine::Image* image = _image.Get()) image->SetEnabled(shown);
            if (engine::Button* button = _button.Get()) button->SetEnabled(shown);
        })
        .UnsubscribeWhenDestroyed(Owner());
    if (engine::Button* button = _button.Get())
        button->AddListener([] { GameRootArchitecture::Interface().Send(SpeedUpCommand()); });
}

}  // namespace embers
