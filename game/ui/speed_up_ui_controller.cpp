/*
 * Start finds the button and image on its own object, lets the time-scale event switch both
 * together, and makes a click send SpeedUpCommand.
 */
#include "game/ui/speed_up_ui_controller.hpp"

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
    // The handler captures this, so the subscription must end with the owner.
    architecture
        .Subscribe<GameTimeScaleChangeEvent>([this](const GameTimeScaleChangeEvent& e) {
            // Exact comparison: 0.5 shows the button, 1.0 hides it.
            bool shown = e.gametimescale != 1.0f;
            if (_image) _image->SetEnabled(shown);
            if (_button) _button->SetEnabled(shown);
        })
        .UnsubscribeWhenDestroyed(Owner());
    if (_button) _button->AddListener([] { GameRootArchitecture::Interface().Send(SpeedUpCommand()); });
}

}  // namespace embers
