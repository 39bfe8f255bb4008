#include "game/ui/death_panel.hpp"

#include "game/tavrin/game_root.hpp"
#include "game/ui/panel_bindings.hpp"
#include "game/ui/scene_states.hpp"

namespace embers {

void DeathPanel::InitEvent() {
    engine::SceneObject& view = *ActivePanel();
    BindButton(view, "ReturnMenuButton", [] {
        if (auto* root = Tavrin::GameRoot::Instance())
            root->LoadScene(std::make_unique<StartScene>(), true, true);
    });
    // The death reaction has just saved the level the character died in, so this restarts it.
    BindButton(view, "MoveOnButton", [] {
        if (auto* root = Tavrin::GameRoot::Instance()) root->LoadLastScene();
    });
}

}  // namespace embers
