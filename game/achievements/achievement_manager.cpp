/*
 * Loads achievement assets into the shared model and announces unlocks. Awake keeps one manager
 * alive across scene loads, Start fills the model's dictionary by name and then subscribes, and
 * OnAchievement looks up the published name there to drive the HUD pop-up. The unlock list and
 * event counts are only read here, for the log.
 */
#include "game/achievements/achievement_manager.hpp"

#include <array>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/world.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/main_panel.hpp"

namespace embers {

engine::Ref<AchievementManager> AchievementManager::instance_;

namespace {
// Must hold the same names as the rules table: an unlock whose name is missing here gets neither
// pop-up nor log lines.
constexpr std::array<std::string_view, 8> kAchievementNames = {
    "FirstHealthAdd", "彼岸的花火",         "绝境还生的一跃",   "四面无光的皇冠",
    "完整的迷宫地图", "妄想突破天际的火光", "想要游泳的小青蛙", "小心身后"};
}  // namespace

std::vector<AchievementScriptObject> LoadAchievementAssets() {
    std::vector<AchievementScriptObject> assets;
    for (const std::string& path : engine::resources::List("Achievement", ".json")) {
        auto doc = engine::resources::LoadJson(path, "achievement");
        if (!doc) continue;
        AchievementScriptObject a;
        engine::FieldContext ctx{path + ".json", "", "", nullptr};
        bool ok = true;
        for (auto [key, field] :
             {std::pair{"archieveName", &a.archieveName}, std::pair{"archieveImage", &a.archieveImage},
              std::pair{"archieveDescription", &a.archieveDescription}}) {
            ctx.field = key;
            auto it = doc->find(key);
            if (it == doc->end()) {
                ctx.Problem("missing");
                ok = false;
            } else {
                // Read stands left of && so that it runs even after an earlier field failed, and
                // one pass covers all three fields.
                ok = engine::FieldCodec<std::string>::Read(*it, *field, ctx) && ok;
            }
        }
        // One bad field drops the whole asset; the other files still load.
        if (ok) assets.push_back(std::move(a));
    }
    return assets;
}

void AchievementManager::Awake() {
    // A second manager destroys its whole object and leaves the first in place.
    if (instance_ && instance_.Get() != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    instance_ = this;
    Owner().DontDestroyOnLoad();
}

void AchievementManager::Start() {
    auto& architecture = GameRootArchitecture::Interface();
    _model = architecture.GetModel<AchievementAppModel>();
    for (AchievementScriptObject& asset : LoadAchievementAssets()) {
        std::string name = asset.archieveName;
        // A later asset with the same name replaces the earlier one.
        _model->GetAchievementDict()[name] = std::move(asset);
    }
    engine::log::Info("成就总个数:" + std::to_string(_model->GetAchievementDict().size()));
    // The manager lives for the whole run; when a test world ends, its subscription must end with it.
    architecture.Subscribe<AchievementEvent>([this](const AchievementEvent& e) { OnAchievement(e); })
        .UnsubscribeWhenDestroyed(Owner());
}

void AchievementManager::OnAchievement(const AchievementEvent& e) {
    bool known = false;
    for (std::string_view name : kAchievementNames)
        known = known || name == e.achievementname;
    if (!known) return;

    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    Tavrin::PanelManager* panels = root ? root->GetPanelManager() : nullptr;
    // Null when there is no root, no panel manager or the active panel is not a MainPanel; the
    // pop-up is then skipped, but the logging below still runs.
    auto* hud = panels ? dynamic_cast<MainPanel*>(panels->GetActivePanel()) : nullptr;
    auto asset = _model->GetAchievementDict().find(e.achievementname);
    if (hud && asset != _model->GetAchievementDict().end()) hud->DisplayAchievementPanel(asset->second);

    std::string list;
    for (const std::string& name : _model->GetAchievementList())
        list += (list.empty() ? "" : ", ") + name;
    engine::log::Info("监视成就model内容: " + list);
    std::string counts;
    for (const auto& [name, count] : _model->GetEventFrequencyDict())
        counts += name + ": " + std::to_string(count) + ", ";
    // Drops the trailing separator: "a: 1, b: 2, " becomes "a: 1, b: 2". The check keeps size() -
    // 2 from wrapping around on an empty string.
    if (!counts.empty()) counts.resize(counts.size() - 2);
    engine::log::Info("监视成就model内容: " + counts);
}

}  // namespace embers
