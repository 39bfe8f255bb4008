#pragma once
// What models and systems share: the link to the architecture that registered them and a one-time
// initialisation hook.

#include <cassert>

namespace engine {

class ArchitectureBase;

class ArchitecturePart {
public:
    virtual ~ArchitecturePart() = default;
    ArchitecturePart(const ArchitecturePart&) = delete;
    ArchitecturePart& operator=(const ArchitecturePart&) = delete;

    // The architecture that registered this part; there is none before registration.
    ArchitectureBase& GetArchitecture() const {
        assert(architecture_ && "not registered with an architecture");
        return *architecture_;
    }
    bool IsInitialised() const { return initialised_; }

protected:
    ArchitecturePart() = default;

    // Runs once: for the parts registered by the registration step, after that step has registered
    // everything (models first, then systems, each in registration order); for later registrations,
    // at once.
    virtual void OnInit() = 0;

private:
    friend class ArchitectureBase;

    void Link(ArchitectureBase& architecture) { architecture_ = &architecture; }
    void Init() {
        if (initialised_) return;
        initialised_ = true;
        OnInit();
    }

    ArchitectureBase* architecture_ = nullptr;
    bool initialised_ = false;
};

}  // namespace engine
