// Scripted clicks and slider drags of the UI system: real pointer input at a widget's position, so a
// covered or disabled widget behaves as it would for a player. The script commands "click NAME" and
// "slider NAME VALUE" lead here.

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_module.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {
// Must not be -1: HandlePointer takes that id for the mouse, which hovers and keeps its state
// after a release, while the state of other ids is erased on Up.
constexpr int kScriptPointer = -2;

// The snapshot is in drawing order, so searching from its end finds the match drawn last when
// several share the name. The result points into `elements`, which must outlive it.
const UiElement* TopMostUsable(const std::vector<UiElement>& elements, std::string_view name) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->object->Name() == name && it->object->ActiveInHierarchy() && it->group.TakesInput())
            return &*it;
    }
    return nullptr;
}

void ReportNoTarget(std::string_view command, std::string_view kind, std::string_view name) {
    log::Error("ui: " + std::string(command) + ": no " + std::string(kind) + " named \"" + std::string(name) +
               "\" is shown and takes input");
}

}  // namespace

// The snapshot ends with this call, so the object is handed out and not the element.
SceneObject* UiSystem::FindTopMostUsable(std::string_view name) const {
    std::vector<UiElement> elements = Snapshot();
    const UiElement* element = TopMostUsable(elements, name);
    return element ? element->object : nullptr;
}

bool UiSystem::Click(std::string_view name) {
    std::vector<UiElement> elements = Snapshot();
    const UiElement* target = TopMostUsable(elements, name);
    if (!target) {
        ReportNoTarget("click", "widget", name);
        return false;
    }
    const PixelRect& r = target->screenRect;
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // These calls only queue: true means that the click was sent, and the widget reacts in the
    // next ProcessInput if nothing covers its centre then.
    PointerDown(kScriptPointer, centre);
    PointerUp(kScriptPointer, centre);
    return true;
}

bool UiSystem::DragSlider(std::string_view name, float value) {
    SceneObject* object = FindTopMostUsable(name);
    Slider* slider = object ? object->GetComponent<Slider>() : nullptr;
    Canvas* canvas = object ? CanvasOf(*object) : nullptr;
    // One error serves for an unknown name, a widget that has no Slider and an object without a
    // canvas.
    if (!slider || !canvas) {
        ReportNoTarget("slider", "slider", name);
        return false;
    }
    Vec2 from = canvas->ToScreen(slider->PointForValue(slider->Value()));
    Vec2 to = canvas->ToScreen(slider->PointForValue(value));
    // Drags go to the component that caught the press, so the press has to land at the slider's
    // present value before the move to the new one.
    PointerDown(kScriptPointer, from);
    PointerMove(kScriptPointer, to);
    PointerUp(kScriptPointer, to);
    return true;
}

namespace ui {

void RegisterScriptCommands() {
    ScriptCommands::Instance().Register("click", [](const std::string& args) {
        if (args.empty()) {
            log::Error("script: click needs a widget name");
            return;
        }
        if (World* world = World::Current()) world->Service<UiSystem>().Click(args);
    });
    ScriptCommands::Instance().Register("slider", [](const std::string& args) {
        std::vector<std::string> parts = SplitArgs(args);
        char* end = nullptr;
        float value = parts.size() == 2 ? std::strtof(parts[1].c_str(), &end) : 0;
        // strtof stops at the first character it can't use: "0.5x" leaves `end` at the x and is
        // refused. With a wrong number of parts it isn't called and `end` stays null.
        if (parts.size() != 2 || !end || *end != '\0') {
            log::Error("script: slider needs a slider name and a value, got \"" + args + "\"");
            return;
        }
        if (World* world = World::Current()) world->Service<UiSystem>().DragSlider(parts[0], value);
    });
}

}  // namespace ui
}  // namespace engine
