#pragma once
// The handle that Subscribe returns: ending it removes the handler from its channel.
//
// Ending is explicit: dropping or destroying the handle leaves the handler subscribed, which is what
// subscribers that live for the whole run want. Handles are small values; every copy ends the same
// subscription, ending it again (through any copy) does nothing, and a handle that outlives its
// architecture is harmless.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class EventBus;
class SceneObject;

namespace detail {
class ChannelBase;
}

class Subscription {
public:
    // A handle that ends nothing.
    Subscription() = default;

    // Inside a publication of the same event type the handler is skipped from this moment on.
    void Unsubscribe() const;

    // Ends the subscription when the object is destroyed (before the object's components are torn
    // down), so that a destroyed object never receives an event. Ending it earlier by hand is fine; the
    // object then keeps a listener that does nothing until it is destroyed. Tying to an object that is
    // already destroyed ends the subscription at once.
    // Returns the handle for chaining.
    Subscription UnsubscribeWhenDestroyed(SceneObject& owner) const;

private:
    friend class EventBus;
    Subscription(std::weak_ptr<detail::ChannelBase> channel, std::uint64_t id)
        : channel_(std::move(channel)), id_(id) {}

    std::weak_ptr<detail::ChannelBase> channel_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
