/*
 * Keeps one listener list for the whole process, built on first use, and passes each call on to
 * it; the ids handed out are the list's own, cast to int and back.
 */
#include "engine/platform/platform_events.hpp"

#include <utility>

#include "engine/core/listener_list.hpp"

namespace engine::platform {
namespace {

ListenerList<const SDL_Event&>& Listeners() {
    static ListenerList<const SDL_Event&> listeners;
    return listeners;
}

}  // namespace

int AddEventListener(EventListener listener) {
    return static_cast<int>(Listeners().Add(std::move(listener)));
}

void RemoveEventListener(int id) {
    Listeners().Remove(static_cast<ListenerId>(id));
}

void DispatchEvent(const SDL_Event& event) {
    Listeners().Dispatch(event);
}

}  // namespace engine::platform
