#pragma once
// The hand-off of window and device events: the window front end reads SDL's events in PumpEvents and
// passes each one to every listener, in the order the listeners were added (input devices, the UI's
// pointer path). Headless runs pump no events.

#include <functional>

union SDL_Event;

namespace engine::platform {

using EventListener = std::function<void(const SDL_Event&)>;

// Returns an id for RemoveEventListener.
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);

// Called by the front end for each event; a listener may add or remove listeners while it runs
// (ListenerList's rules).
void DispatchEvent(const SDL_Event& event);

}  // namespace engine::platform
