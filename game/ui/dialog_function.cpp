#include "game/ui/dialog_function.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/world_anchor.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/dialog_panel.hpp"

namespace embers {
namespace {

// The bytes each count of UTF-16 code units covers in whole characters: a character of four UTF-8
// bytes takes two units, and the count between them covers only the characters before it.
void CountTextUnits(const std::string& text, std::vector<size_t>& prefixBytes) {
    prefixBytes.assign(1, 0);
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        size_t next = std::min(text.size(), i + length);
        if (length == 4) prefixBytes.push_back(i);  // the first half of a surrogate pair adds nothing
        prefixBytes.push_back(next);
        i = next;
    }
}

void ResizeRect(engine::SceneObject& object, float width, float height) {
    engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = object.AddComponent<engine::RectTransform>();
    rect->SetSize({width, height});
}

}  // namespace

void DialogFunction::OnCreate() {
    Init();
}

void DialogFunction::Init() {
    engine::Text* found = GetComponent<engine::Text>();
    if (!found) found = Owner().GetComponentInChildren<engine::Text>(true);
    textComponent = found;
    ifShow = false;
    if (!found)
        engine::log::Error("对话气泡" + Owner().Name() + "上和它的子对象里都没有文字组件，文字无处显示");
}

engine::Text* DialogFunction::TextComponent() const {
    return textComponent.Get();
}

void DialogFunction::SetSize(float width, float height, bool autoTextBoxSize) {
    ResizeRect(Owner(), width, height);
    if (autoTextBoxSize) SetTextBoxSize(width, height);
}

void DialogFunction::SetTextBoxSize(float width, float height) {
    if (engine::Text* box = textComponent.Get()) ResizeRect(box->Owner(), width, height);
}

void DialogFunction::SetFont(float fontSize, engine::Color textColor) {
    if (engine::Text* box = textComponent.Get()) {
        box->SetFontSize(fontSize);
        box->SetColor(textColor);
    }
}

void DialogFunction::SetOffset(float x, float y) {
    engine::Vec3 speaker = parentComponent ? parentComponent->Position() : engine::Vec3{};
    engine::Vec3 place{speaker.x + x, speaker.y + y, 0};
    engine::WorldAnchor* anchor = GetComponent<engine::WorldAnchor>();
    if (!anchor) anchor = Owner().AddComponent<engine::WorldAnchor>();
    anchor->worldPosition = place;
    // The scene position says the same for whoever reads it; the interface lays out by the anchor.
    Owner().SetPosition(place);
}

void DialogFunction::SetText(const std::string& value) {
    text = value;
    CountTextUnits(text, prefixBytes_);
    textShowTimer = 0;
    textShowIndex = 0;
    if (engine::Text* box = textComponent.Get()) {
        box->SetText(text);
        box->SetVisibleLength(0);
    }
}

void DialogFunction::SetParent(engine::SceneObject* component) {
    parentComponent = component;
    parentId_ = component ? component->InstanceId() : 0;
}

void DialogFunction::ShowText() {
    if (textShowIndex >= TextLength()) return;
    if (textShowTimer > showDeltaTime) {
        textShowTimer -= showDeltaTime;
        ++textShowIndex;
        if (engine::Text* box = textComponent.Get())
            box->SetVisibleLength(prefixBytes_[static_cast<size_t>(textShowIndex)]);
    } else {
        textShowTimer += engine::Time::DeltaTime();
    }
}

void DialogFunction::Update() {
    if (ifShow) ShowText();
}

void DialogFunction::Close() {
    ifShow = false;
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    Tavrin::PanelManager* manager = root ? root->GetPanelManager() : nullptr;
    // Only the manager that shows this bubble closes it: after a scene change the current one belongs
    // to the next scene.
    if (manager && manager->View(DialogPanel::path) == Owner().Parent()) manager->Remove(DialogPanel::path);
}

void DialogFunction::Reflect(engine::TypeBuilder<DialogFunction>& t) {
    t.Field("ifShow", &DialogFunction::ifShow).Field("showDeltaTime", &DialogFunction::showDeltaTime);
    t.Method("ShowText", &DialogFunction::ShowText).Method("Close", &DialogFunction::Close);
}

}  // namespace embers
