/*
 * Shows at a doorway whether its exit is open and which items it still wants. Start finds the
 * exit, the door sprite and the glow, and hangs one icon per wanted item above the door. Refresh
 * then compares the exit's item list with the player's backpack, once at the start and again on
 * each collected item. It only changes what is shown.
 */
#include "game/mechanics/exit_doorway.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/render/light_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/mechanics/switch_scene.hpp"

namespace embers {
namespace {

constexpr engine::Color kWantedTint{0.55f, 0.5f, 0.65f, 0.85f};
constexpr engine::Color kOpenGlow{1.0f, 0.7f, 0.4f, 1.0f};
constexpr engine::Color kSealedGlow{0.6f, 0.4f, 0.9f, 1.0f};
// Above the 4-unit doorway, 0.9 apart.
constexpr float kIconHeight = 2.5f;
constexpr float kIconSpacing = 0.9f;

}  // namespace

// Finds the icon by searching the item templates for one whose object has this name. The result is
// kept for the life of the program.
std::string ItemIconPath(const std::string& itemName) {
    static std::map<std::string, std::string> icons;
    if (auto found = icons.find(itemName); found != icons.end()) return found->second;
    std::string icon;
    for (const std::string& path : engine::resources::List("Prefabs/Items", ".json")) {
        auto doc = engine::resources::LoadJson(path, "template");
        if (!doc || !doc->contains("object")) continue;
        const nlohmann::json& object = (*doc)["object"];
        if (object.value("name", std::string()) != itemName || !object.contains("components")) continue;
        for (const nlohmann::json& component : object["components"]) {
            // The search does not stop at a match, so the last sprite found wins.
            if (component.is_object() && component.value("type", std::string()) == "SpriteRenderer")
                icon = component.value("sprite", std::string());
        }
    }
    // An empty result is stored too, so an unknown item does not cause the templates to be read
    // again.
    icons[itemName] = icon;
    return icon;
}

void ExitDoorway::Start() {
    _exit = GetComponent<SwitchScene>();
    if (engine::SceneObject* doorway = Owner().FindInChildren("Doorway"))
        _doorway = doorway->GetComponent<engine::SpriteRenderer>();
    if (engine::SceneObject* glow = Owner().FindInChildren("ExitGlow"))
        _glow = glow->GetComponent<engine::Light2D>();
    if (SwitchScene* exit = _exit.Get()) {
        const auto& wanted = exit->itemlist;
        for (size_t i = 0; i < wanted.size(); ++i) {
            std::string icon = ItemIconPath(wanted[i]);
            // An item without an icon leaves its place in the row empty, since x depends on its
            // index in the list.
            if (icon.empty()) continue;
            engine::SceneObject* holder = Owner().GetWorld().CreateObject("Wants " + wanted[i], &Owner());
            // Centres the row on the door: three items stand at -0.9, 0 and 0.9, two at -0.45 and
            // 0.45.
            float x = (static_cast<float>(i) - static_cast<float>(wanted.size() - 1) / 2) * kIconSpacing;
            holder->SetLocalPosition({x, kIconHeight, 0});
            auto* sprite = holder->AddComponent<engine::SpriteRenderer>();
            sprite->SetSprite(icon);
            sprite->color = kWantedTint;
            sprite->sortingOrder = 3;
            _icons.emplace_back(wanted[i], sprite);
        }
    }
    // The handler captures this, so the subscription must end with the owner.
    GameRootArchitecture::Interface()
        .Subscribe<CollectItemEvent>([this](const CollectItemEvent&) { Refresh(); })
        .UnsubscribeWhenDestroyed(Owner());
    // Shows items already carried on arrival, for which no event will come.
    Refresh();
}

void ExitDoorway::Refresh() {
    const auto* player = GameRootArchitecture::Interface().GetModel<PlayerState>();
    SwitchScene* exit = _exit.Get();
    // Without a player state nothing counts as carried, so every icon shows and an exit that wants
    // items is sealed.
    auto has = [&](const std::string& item) {
        return player && player->GetBackPack().find(item) != player->GetBackPack().end();
    };
    // An exit that checks nothing never leads on (it is switched off in the level data).
    _sealed = !exit || !exit->checkitem;
    if (exit) {
        // One item not carried is enough to seal the exit; an empty list leaves it open if
        // checkitem is set.
        for (const std::string& item : exit->itemlist)
            _sealed = _sealed || !has(item);
    }
    for (const auto& [item, icon] : _icons) {
        // An icon stands for something still to be found, so it disappears once the item is
        // carried.
        if (engine::SpriteRenderer* sprite = icon.Get()) sprite->visible = !has(item);
    }
    if (engine::SpriteRenderer* doorway = _doorway.Get())
        doorway->SetSprite(_sealed ? sealedSprite : openSprite);
    if (engine::Light2D* glow = _glow.Get()) {
        glow->color = _sealed ? kSealedGlow : kOpenGlow;
        glow->intensity = _sealed ? 0.45f : 1.0f;
    }
}

}  // namespace embers
