/*
 * Keeps each panel and its view under the panel's resource path and decides which panel takes
 * input. dictUI refers to the views, dictPanel owns the panels, and panelStack only borrows
 * pointers to them. The first Push of a path builds the view and registers the panel, and later
 * ones reuse the registered panel. Pop and Remove take a panel off the stack but leave it
 * registered, while DestroyUI with isDestroy set ends the registration.
 */
#include "game/tavrin/panel_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/tavrin/game_root.hpp"

namespace Tavrin {

std::shared_ptr<PanelManager> PanelManager::Create() {
    std::shared_ptr<PanelManager> manager(new PanelManager());
    if (engine::World* world = engine::World::Current())
        manager->canvasObj = world->Find(manager->canvasName);
    if (GameRoot* root = GameRoot::Instance()) root->panelManager = manager;
    return manager;
}

PanelManager::~PanelManager() = default;

BasePanel* PanelManager::Registered(const std::string& path) const {
    for (const auto& [p, panel] : dictPanel) {
        if (p == path) return panel.get();
    }
    return nullptr;
}

engine::SceneObject* PanelManager::View(const std::string& path) const {
    for (const auto& [p, view] : dictUI) {
        if (p == path) return view.Get();
    }
    return nullptr;
}

void PanelManager::Push(std::unique_ptr<BasePanel> newPanel) {
    if (!newPanel) return;
    const std::string path = newPanel->UI().Path();
    BasePanel* used = Registered(path);
    // A known path passes the new panel to the registered one through OnChange; newPanel itself is
    // deleted when Push returns, so no pointer to it may be kept.
    if (used) {
        // The panel below must not lose its input for a push that is abandoned, so the view comes first.
        if (!panelStack.empty()) panelStack.back()->OnDisable();
        used->OnChange(*newPanel);
    } else {
        engine::SceneObject* view = GetSingleUI(newPanel->UI());
        if (!view) return;  // no canvas or no template: the push is abandoned
        if (!panelStack.empty()) panelStack.back()->OnDisable();
        newPanel->SetActivePanel(view);
        newPanel->Initializa(this);
        // Taken before the move below empties newPanel; the address stays valid when the vector
        // grows, because dictPanel holds the panel by unique_ptr.
        used = newPanel.get();
        dictPanel.emplace_back(path, std::move(newPanel));
    }
    used->OnStart();
    // Pushing the panel that is already on top adds no second entry, so a single Pop still removes
    // it.
    if (panelStack.empty() || panelStack.back()->UI().Path() != used->UI().Path()) panelStack.push_back(used);
    RefreshPause();
}

void PanelManager::Pop() {
    if (panelStack.empty()) return;
    BasePanel* top = panelStack.back();
    // The panel leaves the stack before its OnDestroy runs, so GetActivePanel already gives the
    // one below during that call.
    panelStack.pop_back();
    top->OnDestroy(false);
    if (!panelStack.empty()) panelStack.back()->OnEnable();
    RefreshPause();
}

void PanelManager::PopAll() {
    std::vector<BasePanel*> panels;
    // The pointers are copied first because an OnDestroy that reaches DestroyUI erases from
    // dictPanel, which would invalidate a loop over it; retired_ keeps those panels alive
    // meanwhile.
    for (const auto& [path, panel] : dictPanel)
        panels.push_back(panel.get());
    for (BasePanel* panel : panels)
        panel->OnDestroy(true);
    // The state is leaving: whatever stood on its stack pauses nothing any more.
    engine::Time::SetPaused(false);
}

void PanelManager::RefreshPause() const {
    // One pausing panel anywhere is enough: under a plain panel it still keeps the game paused. An
    // empty stack gives false and resumes the game.
    engine::Time::SetPaused(std::any_of(panelStack.begin(), panelStack.end(),
                                        [](const BasePanel* p) { return p->PausesGame(); }));
}

void PanelManager::Remove(const std::string& path) {
    BasePanel* panel = Registered(path);
    if (!panel || std::find(panelStack.begin(), panelStack.end(), panel) == panelStack.end()) return;
    // Asked before the erase, after which back() would be another panel or not exist at all.
    const bool wasTop = panelStack.back() == panel;
    std::erase(panelStack, panel);
    panel->OnDestroy(false);
    if (wasTop && !panelStack.empty()) panelStack.back()->OnEnable();
}

void PanelManager::DestroyUI(const UIType& ui, bool isDestroy) {
    auto view =
        std::find_if(dictUI.begin(), dictUI.end(), [&](const auto& e) { return e.first == ui.Path(); });
    if (view == dictUI.end()) return;
    if (!isDestroy) {
        if (engine::SceneObject* object = view->second.Get())
            Extend::ObjectExtentionMethod::PanelAppearance(*object, false, true);
        return;
    }
    if (engine::SceneObject* object = view->second.Get()) object->GetWorld().Destroy(object);
    dictUI.erase(view);
    auto panel =
        std::find_if(dictPanel.begin(), dictPanel.end(), [&](const auto& e) { return e.first == ui.Path(); });
    if (panel != dictPanel.end()) {
        retired_.push_back(std::move(panel->second));
        dictPanel.erase(panel);
    }
}

engine::SceneObject* PanelManager::GetSingleUI(const UIType& ui) {
    if (engine::SceneObject* existing = View(ui.Path())) return existing;
    if (!canvasObj) {
        // A scene change destroys the canvas found at construction; look for the new scene's one.
        canvasObj = engine::World::Current()->Find(canvasName);
        if (!canvasObj) {
            engine::log::Error("名为" + canvasName + "的画布不存在");
            return nullptr;
        }
    }
    engine::SceneObject* view = engine::Instantiate(ui.Path(), canvasObj.Get());
    if (!view) return nullptr;
    view->SetName(ui.Name());
    // View stops at the first entry of a path, so a leftover one whose object is gone would hide
    // the new view; it is erased first.
    std::erase_if(dictUI, [&](const auto& e) { return e.first == ui.Path(); });
    dictUI.emplace_back(ui.Path(), view);
    return view;
}

}  // namespace Tavrin
