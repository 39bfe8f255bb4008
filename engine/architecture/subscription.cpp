/*
 * Ending goes through a weak reference, so it does nothing once the channel is gone.
 */
#include "engine/architecture/subscription.hpp"

#include "engine/architecture/event_channel.hpp"

namespace engine {

void Subscription::Unsubscribe() const {
    if (auto channel = channel_.lock()) channel->Remove(id_);
}

}  // namespace engine
