#pragma once
// The ordered list of handlers of one event type. Handlers may subscribe and unsubscribe (themselves or
// others) while a publication of their own type runs, and publications nest; ListenerList gives the
// rules, keeps publication allocation-free and close to the cost of calling the handlers directly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/listener_list.hpp"

namespace engine::detail {

class ChannelBase {
public:
    virtual ~ChannelBase() = default;
    // Unknown or already removed ids are ignored, which makes ending a subscription idempotent.
    virtual void Remove(std::uint64_t id) = 0;
};

template <class E>
class Channel final : public ChannelBase {
public:
    using Handler = std::function<void(const E&)>;

    std::uint64_t Add(Handler handler) { return handlers_.Add(std::move(handler)); }
    void Remove(std::uint64_t id) override { handlers_.Remove(id); }
    void Publish(const E& event) { handlers_.Dispatch(event); }
    std::size_t ActiveCount() const { return handlers_.Size(); }

private:
    ListenerList<const E&> handlers_;
};

}  // namespace engine::detail
