/*
 * Gives the scene's one speech bubble to this speaker and fills it in. Start calls OpenBubble,
 * which pushes a DialogPanel and takes the DialogFunction from the first child of its view; Start
 * then claims the bubble with SetParent and hands over its sizes, font, place and text. The claim
 * is kept in the bubble itself, so Bubble and OnDisable ask it who its speaker is before they use
 * it.
 */
#include "game/ui/create_dialog.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/dialog_function.hpp"
#include "game/ui/dialog_panel.hpp"

namespace embers {

// dialogComponent can still point at a live bubble that another speaker has since claimed; the
// SpokenBy check turns that case into null.
DialogFunction* CreateDialog::Bubble() const {
    DialogFunction* bubble = dialogComponent.Get();
    return bubble && bubble->SpokenBy(Owner()) ? bubble : nullptr;
}

DialogFunction* CreateDialog::OpenBubble() {
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    Tavrin::PanelManager* manager = root ? root->GetPanelManager() : nullptr;
    if (!manager) {
        // A level checked on its own, without the start scene's game root.
        engine::log::Warning(Owner().Name() + "的对话气泡无法打开：没有面板管理器");
        return nullptr;
    }
    // Read before the push, because afterwards a panel is registered in either case and a takeover
    // would look like a first opening.
    Tavrin::BasePanel* before = manager->Registered(DialogPanel::path);
    manager->Push(std::make_unique<DialogPanel>());
    // Asked from the manager again, since a panel already registered under this path stays in
    // place of the one just pushed.
    Tavrin::BasePanel* panel = manager->Registered(DialogPanel::path);
    engine::SceneObject* view = panel ? panel->ActivePanel() : nullptr;
    if (!view) {
        engine::log::Error(Owner().Name() + "的对话气泡没有打开（缺少画布或模板" + DialogPanel::path +
                           "），不设置对话");
        return nullptr;
    }
    engine::SceneObject* first = view->Children().empty() ? nullptr : view->Children().front();
    DialogFunction* bubble = first ? first->GetComponent<DialogFunction>() : nullptr;
    const char* fault = !bubble                    ? "的第一个子对象上没有DialogFunction，"
                        : !bubble->TextComponent() ? "的对话气泡里没有文字组件，"
                                                   : nullptr;
    if (fault) {
        engine::log::Error("模板" + DialogPanel::path + fault + Owner().Name() + "不设置对话");
        // An empty panel must not keep the input from the panel below.
        manager->Remove(DialogPanel::path);
        return nullptr;
    }
    // Still the previous speaker here: Start calls SetParent only after this method returns.
    engine::SceneObject* speaker = bubble->Parent();
    if (before && speaker && speaker != &Owner())
        engine::log::Warning("场景里只有一个对话气泡：" + Owner().Name() + "接管了" + speaker->Name() +
                             "的对话气泡");
    return bubble;
}

void CreateDialog::Start() {
    DialogFunction* bubble = OpenBubble();
    if (!bubble) return;
    dialogComponent = bubble;
    // Must come before SetOffset, which adds the offset to the position of the speaker set here.
    bubble->SetParent(&Owner());
    // With true this also sizes the text box to width by height, so SetTextBoxSize has to follow
    // to give it its own size.
    bubble->SetSize(width, height, true);
    bubble->SetTextBoxSize(textBoxWidth, textBoxHeight);
    bubble->SetFont(fontSize, textColor);
    if (offset.size() != 2)
        engine::log::Warning(Owner().Name() + "的对话气泡偏移应为两个整数，缺少的按0处理");
    // A speaker at (5, 3) with offset {2, 1} puts the bubble at (7, 4); with {2} alone it goes to
    // (7, 3).
    auto at = [&](size_t i) { return i < offset.size() ? static_cast<float>(offset[i]) : 0.0f; };
    bubble->SetOffset(at(0), at(1));
    bubble->SetText(text);
    bubble->showDeltaTime = showDeltaTime;
}

void CreateDialog::OnDisable() {
    if (DialogFunction* bubble = Bubble()) bubble->Close();
}

void CreateDialog::Reflect(engine::TypeBuilder<CreateDialog>& t) {
    t.Field("width", &CreateDialog::width)
        .Field("height", &CreateDialog::height)
        .Field("textBoxWidth", &CreateDialog::textBoxWidth)
        .Field("textBoxHeight", &CreateDialog::textBoxHeight)
        .Field("fontSize", &CreateDialog::fontSize)
        .Field("text", &CreateDialog::text)
        .Field("textColor", &CreateDialog::textColor)
        .Field("showDeltaTime", &CreateDialog::showDeltaTime)
        .Field("offset", &CreateDialog::offset);
}

}  // namespace embers
