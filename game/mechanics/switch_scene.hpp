#pragma once
// A level exit: it checks that the backpack holds every listed item and then leads to the target scene,
// or shows a tip listing the missing items. A trigger form (walk into its area) and a collision form
// (bump into it), which know different target names.

#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

class PlayerState;
class MainPanel;

class SwitchScene : public engine::Behaviour {
public:
    bool checkitem = false;
    std::vector<std::string> itemlist;
    std::string targetscene;

    static void Reflect(engine::TypeBuilder<SwitchScene>& t);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    static constexpr const char* kPrefix = "背包中没有:";
    // True when no listed item is missing; appends each missing name and a comma to the tip.
    bool CheckItem();
    void ShowMissing(bool logTopPanel);
    void HideTip();
    static MainPanel* TopHud(bool logName);

    PlayerState* _model = nullptr;
    std::string displaytext = kPrefix;
};

}  // namespace embers
