/*
 * Translates SDL events into calls on the world's UiSystem and registers the widget types.
 * HandleEvent sorts events by device: mouse and touch positions are first converted to logical
 * coordinates and sent with a pointer id, while keys and gamepad buttons become navigation, submit
 * and cancel calls. The types have to be registered before anything looks them up by name.
 */
#include "engine/ui/ui_module.hpp"

#include <SDL.h>

#include "engine/render/render_device.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/navigation_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/world_anchor.hpp"

namespace engine::ui {
namespace {

// Keeps the low 30 bits of SDL's 64-bit finger id, so the result fits an int and is never
// negative. That keeps it apart from -1, the mouse's id in HandleEvent: 0x40000001 becomes 1.
int FingerPointer(SDL_FingerID finger) {
    return static_cast<int>(finger & 0x3FFFFFFF);
}

// Direction keys act on key repeats too, so holding one keeps moving the focus or stepping a
// slider. Submit and cancel ignore repeats, so a held key cannot press several buttons in a row or
// close one view after another.
void HandleKey(UiSystem& ui, const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_LEFT:
        case SDLK_a:
            ui.Navigate(MoveDirection::Left);
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            ui.Navigate(MoveDirection::Right);
            break;
        case SDLK_UP:
        case SDLK_w:
            ui.Navigate(MoveDirection::Up);
            break;
        case SDLK_DOWN:
        case SDLK_s:
            ui.Navigate(MoveDirection::Down);
            break;
        case SDLK_TAB:
            // Tab is sent as a direction, so it follows the positions of the widgets, as the
            // arrows do, and not a separate tab order.
            ui.Navigate((key.keysym.mod & KMOD_SHIFT) ? MoveDirection::Up : MoveDirection::Down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter belongs to the window (full screen).
            if (!key.repeat && !(key.keysym.mod & KMOD_ALT)) ui.Submit();
            break;
        case SDLK_SPACE:
            if (!key.repeat) ui.Submit();
            break;
        case SDLK_ESCAPE:
            if (!key.repeat) ui.Cancel();
            break;
        default:
            break;
    }
}

// Needs no repeat check: SDL sends one button-down event per press, so a held d-pad moves one
// step.
void HandlePad(UiSystem& ui, Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            ui.Navigate(MoveDirection::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            ui.Navigate(MoveDirection::Right);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            ui.Navigate(MoveDirection::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            ui.Navigate(MoveDirection::Down);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            ui.Submit();
            break;
        case SDL_CONTROLLER_BUTTON_B:
            // Back is kept apart from the Cancel of the Escape key because UiSystem has an event
            // kind for each, and Back has no effect where the view is not a menu.
            ui.Back();
            break;
        case SDL_CONTROLLER_BUTTON_START:
            ui.Menu();
            break;
        default:
            break;
    }
}

}  // namespace

void RegisterTypes() {
    // These names are what templates write in "type", so renaming one stops existing templates
    // from matching it.
    auto types = TypeRegistry::Instance().Module("Engine.UI");
    types.Register<Canvas>("Canvas");
    types.Register<CanvasGroup>("CanvasGroup");
    types.Register<RectTransform>("RectTransform");
    types.Register<Image>("Image");
    types.Register<Text>("Text");
    types.Register<Button>("Button");
    types.Register<Slider>("Slider");
    types.Register<NavigationView>("NavigationView");
    types.Register<WorldAnchor>("WorldAnchor");
}

void Attach(World& world) {
    world.Service<UiSystem>();
}

void HandleEvent(World& world, const SDL_Event& event, const RenderDevice& device) {
    UiSystem& ui = world.Service<UiSystem>();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as emulated mouse events; they take the finger path instead.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // SDL gives mouse positions in window coordinates but finger positions as fractions of
            // the window, hence the different conversion in the finger branch.
            Vec2 p = device.WindowToLogical(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            if (event.type == SDL_MOUSEBUTTONDOWN)
                ui.PointerDown(-1, p);
            else
                ui.PointerUp(-1, p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Sent whether or not a button is held, under the same id as the press and release, so
            // that a drag can be matched to its press.
            ui.PointerMove(-1, device.WindowToLogical(
                                   {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = device.NormalizedToLogical({event.tfinger.x, event.tfinger.y});
            int id = FingerPointer(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) ui.PointerDown(id, p);
            if (event.type == SDL_FINGERMOTION) ui.PointerMove(id, p);
            if (event.type == SDL_FINGERUP) ui.PointerUp(id, p);
            break;
        }
        // Only presses are handled; key and button releases fall through to the default.
        case SDL_KEYDOWN:
            HandleKey(ui, event.key);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            HandlePad(ui, event.cbutton.button);
            break;
        default:
            break;
    }
}

}  // namespace engine::ui
