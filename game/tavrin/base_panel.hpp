#pragma once
// A screen of the user interface: a program-side object plus a view instantiated from a template under
// the scene's canvas. The panel manager shows, stacks, hides and destroys it.

#include <memory>

#include "engine/scene/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/tavrin/ui_type.hpp"

namespace Tavrin {

class GameRoot;
class PanelManager;

class BasePanel {
public:
    explicit BasePanel(UIType ui) : ui_(std::move(ui)) {}
    virtual ~BasePanel() = default;
    BasePanel(const BasePanel&) = delete;
    BasePanel& operator=(const BasePanel&) = delete;

    // The root of the panel's view; absent until first shown and after the view is destroyed.
    engine::SceneObject* ActivePanel() const { return activePanel_.Get(); }
    void SetActivePanel(engine::SceneObject* view) { activePanel_ = view; }
    UIType& UI() { return ui_; }
    const UIType& UI() const { return ui_; }
    PanelManager* Manager() const { return panelManager_; }

    void Initializa(PanelManager* manager) { panelManager_ = manager; }
    void Push(std::unique_ptr<BasePanel> newPanel);
    void Pop();

    // The panel is shown because it was pushed: visible, interactive, in front; binds events once.
    virtual void OnStart();
    // The panel is on top again after the panel above it was popped.
    virtual void OnEnable();
    // Another panel was pushed above it: it stays visible but stops taking pointer input.
    virtual void OnDisable();
    // Popped (false: hidden, kept for reuse) or destroyed with its scene state (true).
    virtual void OnDestroy(bool isDestroy);
    // A new object of this already registered panel was pushed.
    virtual void OnChange(BasePanel& /*newPanel*/) {}
    // While a panel that says so stands on the stack, game time stands still (the settings over a
    // level): nothing drains, moves or counts down until it is closed.
    virtual bool PausesGame() const { return false; }

protected:
    // Binds the panel's widgets and events; runs once per panel object, on its first show.
    virtual void InitEvent() {}
    GameRoot* Game() const;

private:
    engine::Ref<engine::SceneObject> activePanel_;
    PanelManager* panelManager_ = nullptr;
    UIType ui_;
};

}  // namespace Tavrin
