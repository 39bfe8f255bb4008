#pragma once
// The panel of a speech bubble. Its template holds, as its first child, the bubble itself: a widget
// with DialogFunction and a text widget below it. It binds nothing of its own.

#include "game/tavrin/base_panel.hpp"

namespace embers {

class DialogPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/DialogPanel";
    DialogPanel() : BasePanel(Tavrin::UIType(path)) {}

protected:
    void InitEvent() override {}
};

}  // namespace embers
