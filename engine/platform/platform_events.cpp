/*
 * Keeps one process-wide list of listeners and calls them in the order they were added.
 */
#include "engine/platform/platform_events.hpp"

#include <algorithm>
#include <vector>

namespace engine::platform {
namespace {

struct Listener {
    int id;
    EventListener fn;
};

struct Listeners {
    std::vector<Listener> list;
    int nextId = 1;
};

Listeners& State() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

int AddEventListener(EventListener listener) {
    Listeners& state = State();
    // Ids count upwards and are not handed out again after a removal.
    int id = state.nextId++;
    state.list.push_back({id, std::move(listener)});
    return id;
}

void RemoveEventListener(int id) {
    std::erase_if(State().list, [id](const Listener& l) { return l.id == id; });
}

void DispatchEvent(const SDL_Event& event) {
    // A copy, because listeners may change the list; one removed meanwhile is skipped.
    std::vector<Listener> current = State().list;
    // The live list is searched before each call. A listener added during this event is not in the
    // copy and first hears the next one.
    for (const Listener& listener : current) {
        const auto& live = State().list;
        bool stillThere =
            std::any_of(live.begin(), live.end(), [&](const Listener& l) { return l.id == listener.id; });
        if (stillThere) listener.fn(event);
    }
}

}  // namespace engine::platform
