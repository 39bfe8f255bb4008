#pragma once
// The eight achievements, reached from the start panel: each slot shows its medallion in colour with its
// name and description once unlocked, dark with "???" before; read from the achievement model at every
// show, in the order of the rules.

#include "game/tavrin/base_panel.hpp"

namespace embers {

class AchievementsPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/AchievementsPanel";
    // The template's slots are "Slot0" to "Slot7", each with "Medallion", "Title" and "Description".
    static constexpr int kSlots = 8;
    AchievementsPanel() : BasePanel(Tavrin::UIType(path)) {}

    void OnStart() override;

protected:
    void InitEvent() override;

private:
    void ShowAchievements();
};

}  // namespace embers
