#pragma once
// The credits; its texts are part of the template.

#include "game/tavrin/base_panel.hpp"

namespace embers {

class StaffPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/StaffPanel";
    StaffPanel() : BasePanel(Tavrin::UIType(path)) {}

protected:
    void InitEvent() override;
};

}  // namespace embers
