#pragma once
// One channel per event type, found by the type's dense id so that a publication costs one vector
// index and no hashing.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/architecture/event_channel.hpp"
#include "engine/architecture/subscription.hpp"
#include "engine/architecture/type_index.hpp"

namespace engine {

class EventBus {
public:
    template <class E>
    Subscription Subscribe(std::function<void(const E&)> handler) {
        static_assert(std::is_same_v<E, std::remove_cvref_t<E>>, "subscribe to the plain event type");
        const std::size_t index = TypeIndex<EventBus, E>();
        if (index >= channels_.size()) channels_.resize(index + 1);
        if (!channels_[index]) channels_[index] = std::make_shared<detail::Channel<E>>();
        auto& channel = static_cast<detail::Channel<E>&>(*channels_[index]);
        const std::uint64_t id = channel.Add(std::move(handler));
        return Subscription(channels_[index], id);
    }

    // A type nobody ever subscribed to has no channel, and publishing it does nothing.
    template <class E>
    void Publish(const E& event) {
        if (detail::Channel<E>* channel = Find<E>()) channel->Publish(event);
    }

    template <class E>
    std::size_t SubscriberCount() const {
        const detail::Channel<E>* channel = Find<E>();
        return channel ? channel->ActiveCount() : 0;
    }

private:
    template <class E>
    detail::Channel<E>* Find() const {
        const std::size_t index = TypeIndex<EventBus, E>();
        if (index >= channels_.size()) return nullptr;
        return static_cast<detail::Channel<E>*>(channels_[index].get());
    }

    // Shared so that handles can tell, through a weak reference, whether their channel still exists.
    std::vector<std::shared_ptr<detail::ChannelBase>> channels_;
};

}  // namespace engine
