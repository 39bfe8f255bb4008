#pragma once
// Shown over the HUD when the character has died: back to the menu, or restart the saved level.

#include "game/tavrin/base_panel.hpp"

namespace embers {

class DeathPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/DeathPanel";
    DeathPanel() : BasePanel(Tavrin::UIType(path)) {}

protected:
    void InitEvent() override;
};

}  // namespace embers
