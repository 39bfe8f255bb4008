#include "game/tavrin/later_assets.hpp"

#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/template_asset.hpp"
#include "game/achievements/achievement_manager.hpp"
#include "game/core/achievement_script_object.hpp"
#include "game/ui/death_panel.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/scene_states.hpp"
#include "game/ui/setting_panel.hpp"
#include "game/ui/staff_panel.hpp"
#include "game/ui/start_panel.hpp"

namespace embers {
namespace {

// Built as the panel manager builds them, so that their pictures load and their texts can be checked.
void BuildPanels(const std::vector<std::string>& panels) {
    for (const std::string& panel : panels) {
        if (!engine::resources::Locate(panel, {".json"})) {
            engine::ReportLoadProblem(panel, "", "missing panel template");
            continue;
        }
        engine::Instantiate(panel);  // a broken template is reported by its loader
    }
}

// The records are read when the game starts; a record's picture when its achievement is shown.
void LoadAchievements() {
    for (const AchievementScriptObject& record : LoadAchievementAssets()) {
        const std::string& image = record.archieveImage;
        if (image.empty() || engine::resources::Load<engine::Sprite>(image)) continue;
        if (!engine::resources::Locate(image, {".png"}))
            engine::ReportLoadProblem("Achievement", record.archieveName,
                                      "missing picture \"" + image + "\"");
    }
}

}  // namespace

void LoadLaterAssets(engine::World& /*world*/, const std::string& scene) {
    if (scene == "Start") {
        BuildPanels({StartPanel::path, SettingPanel::path, StaffPanel::path});
        LoadAchievements();
    } else if (IsLevelScene(scene)) {
        BuildPanels({MainPanel::path, DeathPanel::path, SettingPanel::path});
    }
}

}  // namespace embers
