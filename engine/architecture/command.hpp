#pragma once
// The base of commands: small objects that carry their arguments, are dispatched once through an
// architecture and then dropped.

#include <cassert>

namespace engine {

class ArchitectureBase;

class Command {
public:
    virtual ~Command() = default;

protected:
    Command() = default;
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;

    // The architecture that is dispatching this command; only valid inside OnExecute.
    ArchitectureBase& GetArchitecture() const {
        assert(architecture_ && "only available while the command executes");
        return *architecture_;
    }

    // Runs once, inside the dispatch call, which returns when it has finished.
    virtual void OnExecute() = 0;

private:
    friend class ArchitectureBase;

    void Execute(ArchitectureBase& architecture) {
        architecture_ = &architecture;
        OnExecute();
        architecture_ = nullptr;
    }

    ArchitectureBase* architecture_ = nullptr;
};

}  // namespace engine
