#pragma once
// The registry of models and systems, the event channels and command dispatch of one architecture.
// engine::Architecture<Derived> adds the one-instance access; everything else lives here so that
// models, systems and commands can work with any architecture.
//
// Everything runs on the main thread; publication and dispatch are synchronous and may nest.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/architecture/command.hpp"
#include "engine/architecture/event_bus.hpp"
#include "engine/architecture/model.hpp"
#include "engine/architecture/part_registry.hpp"
#include "engine/architecture/subscription.hpp"
#include "engine/architecture/system.hpp"

namespace engine {

class ArchitectureBase {
public:
    virtual ~ArchitectureBase() = default;
    ArchitectureBase(const ArchitectureBase&) = delete;
    ArchitectureBase& operator=(const ArchitectureBase&) = delete;

    // Records the model by its type and links it to this architecture. Its initialisation hook runs
    // later when registered from the registration step, at once otherwise.
    template <std::derived_from<Model> T>
    T& RegisterModel(std::unique_ptr<T> model) {
        return Add(models_, std::move(model));
    }
    template <std::derived_from<System> T>
    T& RegisterSystem(std::unique_ptr<T> system) {
        return Add(systems_, std::move(system));
    }

    // nullptr when no model of exactly this type is registered.
    template <std::derived_from<Model> T>
    T* GetModel() const {
        return models_.Find<T>();
    }
    template <std::derived_from<System> T>
    T* GetSystem() const {
        return systems_.Find<T>();
    }

    // Runs the command's execute step at once; it returns when the step has finished. The command is
    // taken by value because it is used exactly once.
    template <std::derived_from<Command> C>
    void Send(C command) {
        static_cast<Command&>(command).Execute(*this);
    }

    // Calls, in subscription order, the handlers subscribed to E when the publication starts, skipping
    // any that are unsubscribed meanwhile. Handlers may publish and dispatch; those deliveries complete
    // before the next handler runs. Allocates nothing.
    template <class E>
    void Publish(const E& event) {
        events_.Publish(event);
    }

    // Appends the handler to E's channel. See Subscription for ending it.
    template <class E, std::invocable<const E&> F>
    Subscription Subscribe(F&& handler) {
        return events_.Subscribe<E>(std::function<void(const E&)>(std::forward<F>(handler)));
    }

    template <class E>
    std::size_t SubscriberCount() const {
        return events_.SubscriberCount<E>();
    }

    bool IsInitialised() const { return phase_ == Phase::Ready; }

protected:
    ArchitectureBase() = default;

    // Runs the registration step, then the initialisation hooks of every model, then of every system,
    // each in registration order.
    void Initialise();

private:
    enum class Phase { Registering, Initialising, Ready };

    // The registration step: registers the architecture's models and systems, nothing else.
    virtual void Register() = 0;

    template <class Base, class T>
    T& Add(PartRegistry<Base>& registry, std::unique_ptr<T> part) {
        T* added = registry.Add(std::move(part));
        added->Link(*this);
        if (phase_ != Phase::Registering) added->Init();
        return *added;
    }

    // Declared first so that it is destroyed last: a model's or system's destructor may still end its
    // subscriptions.
    EventBus events_;
    PartRegistry<Model> models_;
    PartRegistry<System> systems_;
    Phase phase_ = Phase::Registering;
};

}  // namespace engine
