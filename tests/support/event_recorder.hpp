#pragma once
// Records every event of one type that an architecture publishes while the recorder is alive.

#include <functional>
#include <vector>

#include "engine/architecture/architecture_base.hpp"

namespace embers::test {

template <class E>
class EventRecorder {
public:
    // `onEvent` runs after the copy is stored, for tests that look at other state at that moment.
    explicit EventRecorder(engine::ArchitectureBase& architecture, std::function<void(const E&)> onEvent = {})
        : onEvent_(std::move(onEvent)), subscription_(architecture.Subscribe<E>([this](const E& event) {
              events_.push_back(event);
              if (onEvent_) onEvent_(event);
          })) {}
    ~EventRecorder() { subscription_.Unsubscribe(); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<E>& Events() const { return events_; }
    std::size_t Count() const { return events_.size(); }

private:
    std::vector<E> events_;
    std::function<void(const E&)> onEvent_;
    engine::Subscription subscription_;
};

}  // namespace embers::test
