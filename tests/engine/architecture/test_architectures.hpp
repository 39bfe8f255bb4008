#pragma once
// Small architectures for the framework tests: one without parts, used for events and handles.

#include "engine/architecture/architecture.hpp"

namespace app_test {

class EventArchitecture final : public engine::Architecture<EventArchitecture> {
private:
    friend class engine::Architecture<EventArchitecture>;
    EventArchitecture() = default;
    void Register() override {}
};

struct Ping {
    int value = 0;
};
struct Pong {
    int value = 0;
};

}  // namespace app_test
