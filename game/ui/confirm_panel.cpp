#include "game/ui/confirm_panel.hpp"

#include "engine/ui/text.hpp"
#include "game/ui/panel_bindings.hpp"

namespace embers {

void ConfirmPanel::InitEvent() {
    engine::SceneObject& view = *ActivePanel();
    BindButton(view, "ExitButton", [this] { Pop(); });
    BindButton(view, "ConfirmButton", [this] {
        // The action may leave the scene, which destroys this panel: take it first, and close the
        // question before acting so that a question left open cannot pause the next scene.
        std::function<void()> confirm = _question.onConfirm;
        Pop();
        if (confirm) confirm();
    });
}

void ConfirmPanel::OnStart() {
    BasePanel::OnStart();
    ShowQuestion();
}

void ConfirmPanel::OnChange(BasePanel& newPanel) {
    if (auto* other = dynamic_cast<ConfirmPanel*>(&newPanel)) _question = other->_question;
}

void ConfirmPanel::ShowQuestion() {
    engine::SceneObject* view = ActivePanel();
    if (!view) return;
    if (engine::Text* text = FindText(*view, "Question")) text->SetText(_question.question);
    if (engine::Text* text = FindText(*view, "Detail")) text->SetText(_question.detail);
    if (engine::SceneObject* button = view->FindInChildren("ConfirmButton")) {
        if (engine::Text* caption = FindText(*button, "Label")) caption->SetText(_question.confirmCaption);
    }
}

}  // namespace embers
