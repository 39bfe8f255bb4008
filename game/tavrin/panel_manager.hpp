#pragma once
// The panels of one scene state, in a stack: the top panel takes pointer input, the panels below stay
// visible but ignore it. Panels are created on their first push, hidden and kept when popped, and
// destroyed together when their scene state exits. The game is paused while a panel that pauses it
// stands on the stack.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/tavrin/base_panel.hpp"
#include "game/tavrin/ui_type.hpp"

namespace Tavrin {

class PanelManager {
public:
    // Finds the canvas (it may not exist yet) and makes the new manager the game root's current one.
    static std::shared_ptr<PanelManager> Create();
    ~PanelManager();
    PanelManager(const PanelManager&) = delete;
    PanelManager& operator=(const PanelManager&) = delete;

    void Push(std::unique_ptr<BasePanel> newPanel);
    void Pop();
    // Destroys every registered panel's view (used when the scene state exits).
    void PopAll();
    // Takes a registered panel off the stack wherever it stands, hiding its view (kept for reuse); when
    // it was on top, the panel below takes input again. Nothing when it is not on the stack. A speech
    // bubble whose speaker left closes so, under whatever was pushed above it.
    void Remove(const std::string& path);
    // The panel on top of the stack, or null.
    BasePanel* GetActivePanel() const { return panelStack.empty() ? nullptr : panelStack.back(); }
    void DestroyUI(const UIType& ui, bool isDestroy);

    size_t StackSize() const { return panelStack.size(); }
    size_t RegisteredCount() const { return dictPanel.size(); }
    BasePanel* Registered(const std::string& path) const;
    engine::SceneObject* View(const std::string& path) const;

    const std::string canvasName = "Canvas";

private:
    PanelManager() = default;
    engine::SceneObject* GetSingleUI(const UIType& ui);
    // After every change of the stack.
    void RefreshPause() const;

    std::vector<std::pair<std::string, engine::Ref<engine::SceneObject>>> dictUI;
    std::vector<std::pair<std::string, std::unique_ptr<BasePanel>>> dictPanel;  // registration order
    std::vector<BasePanel*> panelStack;
    engine::Ref<engine::SceneObject> canvasObj;
    // Panels removed while one of their own operations runs (a view destroyed from its panel's
    // OnDestroy) are kept until the manager goes, so that no panel is deleted under its own call.
    std::vector<std::unique_ptr<BasePanel>> retired_;
};

}  // namespace Tavrin
