#pragma once
// The start scene's menu: new game, continue, settings, staff, quit.

#include "game/tavrin/base_panel.hpp"

namespace embers {

class StartPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/StartPanel";
    StartPanel() : BasePanel(Tavrin::UIType(path)) {}

protected:
    void InitEvent() override;
};

}  // namespace embers
