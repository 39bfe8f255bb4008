/*
 * Fills the achievement slots from the rules table, the model's unlocked list and its asset
 * dictionary. Each push of the panel reaches OnStart, which refills the slots, so achievements
 * unlocked since the last show appear without rebuilding the view. The three sources are joined by
 * achievement name, while a rule's index picks the slot.
 */
#include "game/ui/achievements_panel.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/achievements/achievement_rules.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/ui/panel_bindings.hpp"

namespace embers {
namespace {

constexpr engine::Color kUnlockedTint{1, 1, 1, 1};
// A locked medallion is its own silhouette, barely lit.
constexpr engine::Color kLockedTint{0.11f, 0.09f, 0.1f, 1};
constexpr const char* kLocked = "???";

// "名字：描述" becomes the name and the rest; a description without the colon is all description.
std::pair<std::string, std::string> TitleAndText(const std::string& description) {
    // Only the first colon splits: "A：B：C" gives "A" and "B：C". The full-width colon takes several
    // bytes, so its whole size is skipped instead of one.
    const std::string colon = "：";
    auto at = description.find(colon);
    if (at == std::string::npos) return {"", description};
    return {description.substr(0, at), description.substr(at + colon.size())};
}

}  // namespace

void AchievementsPanel::InitEvent() {
    BindButton(*ActivePanel(), "ExitButton", [this] { Pop(); });
}

void AchievementsPanel::OnStart() {
    BasePanel::OnStart();
    ShowAchievements();
}

void AchievementsPanel::ShowAchievements() {
    engine::SceneObject* view = ActivePanel();
    auto* model = GameRootArchitecture::Interface().GetModel<AchievementAppModel>();
    if (!view || !model) return;
    const auto& unlocked = model->GetAchievementList();
    const auto& assets = model->GetAchievementDict();
    int shown = 0;
    // Both limits matter: with fewer rules than slots the loop stops after the last rule and
    // leaves the remaining slots as they are.
    for (int i = 0; i < kSlots && i < static_cast<int>(achievement_rules::kRules.size()); ++i) {
        const std::string name(achievement_rules::kRules[i].achievement);
        engine::SceneObject* slot =
            Tavrin::Extend::ObjectExtentionMethod::FindChildGameObject(*view, "Slot" + std::to_string(i));
        if (!slot) continue;
        auto asset = assets.find(name);
        // Open also requires the asset entry, which makes reading asset->second for the title and
        // text below valid.
        const bool open =
            asset != assets.end() && std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
        shown += open;
        if (engine::Image* medallion = FindImage(*slot, "Medallion")) {
            if (asset != assets.end()) medallion->SetSprite(asset->second.archieveImage);
            medallion->SetColor(open ? kUnlockedTint : kLockedTint);
        }
        auto [title, text] = open ? TitleAndText(asset->second.archieveDescription)
                                  : std::pair<std::string, std::string>{kLocked, ""};
        if (engine::Text* label = FindText(*slot, "Title")) label->SetText(title);
        if (engine::Text* label = FindText(*slot, "Description")) label->SetText(text);
    }
    // With three open slots this reads "已获得 3 / 8"; the total is the slot count, not the number of
    // rules.
    if (engine::Text* progress = FindText(*view, "Progress"))
        progress->SetText("已获得 " + std::to_string(shown) + " / " + std::to_string(kSlots));
}

}  // namespace embers
