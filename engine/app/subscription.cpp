/*
 * Ends a subscription through its weak channel reference; an expired channel is skipped.
 */
#include "engine/app/subscription.hpp"

#include "engine/app/event_channel.hpp"

namespace engine {

void Subscription::Unsubscribe() const {
    if (auto channel = channel_.lock()) channel->Remove(id_);
}

}  // namespace engine
