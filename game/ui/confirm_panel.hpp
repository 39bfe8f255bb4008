#pragma once
// A small question over the menu or a level before something that cannot be undone (quitting, leaving
// the level): the question, a line of detail, the button that does it and "取消". It is the same panel
// for every question of a scene state; each push brings its own texts and action.

#include <functional>
#include <string>

#include "game/tavrin/base_panel.hpp"

namespace embers {

struct ConfirmQuestion {
    std::string question;
    std::string detail;
    std::string confirmCaption;
    std::function<void()> onConfirm;
};

class ConfirmPanel final : public Tavrin::BasePanel {
public:
    static inline const std::string path = "Prefabs/UI/Panel/ConfirmPanel";
    explicit ConfirmPanel(ConfirmQuestion question)
        : BasePanel(Tavrin::UIType(path)), _question(std::move(question)) {}

    void OnStart() override;
    // The registered panel takes the new push's question.
    void OnChange(BasePanel& newPanel) override;
    // A level under the question stands still until it is answered.
    bool PausesGame() const override { return true; }

    const ConfirmQuestion& Question() const { return _question; }

protected:
    void InitEvent() override;

private:
    void ShowQuestion();

    ConfirmQuestion _question;
};

}  // namespace embers
