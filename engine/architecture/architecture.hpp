#pragma once
// One architecture instance per concrete architecture type, created on first use:
//
//     class GameArchitecture final : public engine::Architecture<GameArchitecture> {
//         friend class engine::Architecture<GameArchitecture>;
//         GameArchitecture() = default;
//         void Register() override { RegisterModel(std::make_unique<ScoreModel>()); }
//     };
//     GameArchitecture::Interface().GetModel<ScoreModel>();
//
// The first Interface() call creates the instance, makes it the one instance, runs the registration step
// and initialises every model and then every system before it returns. An Interface() call made from
// inside that initialisation gets the instance being initialised. Keeping the constructor private (with
// the friend declaration above) prevents a second instance.

#include <memory>

#include "engine/architecture/architecture_base.hpp"

namespace engine {

template <class Derived>
class Architecture : public ArchitectureBase {
public:
    static Derived& Interface() {
        std::unique_ptr<Derived>& instance = Instance();
        if (!instance) {
            instance.reset(new Derived());
            instance->Initialise();
        }
        return *instance;
    }

    // TESTS ONLY. Destroys the instance, with its models, systems and subscriptions, so that the next
    // Interface() call builds a fresh one. A game never calls this: its architecture lives for the whole
    // run and references to its models are kept. Must not be called while the architecture is in use
    // (inside a publication, a dispatch or an initialisation hook).
    static void ResetInstanceForTesting() { Instance().reset(); }

protected:
    Architecture() = default;

private:
    static std::unique_ptr<Derived>& Instance() {
        static std::unique_ptr<Derived> instance;
        return instance;
    }
};

}  // namespace engine
