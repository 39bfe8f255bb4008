// Creation on first use, the order of registration and initialisation, and lookup by type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/architecture/architecture.hpp"

namespace {

// One list shared by all the hooks in this file, created on first use. It outlives the
// architectures, so the fixture has to clear it between tests.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Each letter makes a distinct type, so lookup by type can tell the models apart and the trace
// shows which one was initialised.
template <char Name>
class TracedModel final : public engine::Model {
public:
    // Tests write 7 here to tell a kept instance from a fresh one, which starts at 0.
    int value = 0;

private:
    void OnInit() override { Trace().push_back(std::string("model ") + Name); }
};

// The hook is only declared here: its body needs LifecycleArchitecture, which in turn registers
// these systems.
template <char Name>
class TracedSystem final : public engine::System {
public:
    // Whether every model was initialised by the time this system's hook ran.
    bool sawModelsReady = false;
    engine::ArchitectureBase* reachedThroughInterface = nullptr;

private:
    void OnInit() override;
};

// Passed to no architecture, so looking it up has to give null.
class UnregisteredModel final : public engine::Model {
    void OnInit() override {}
};

class LifecycleArchitecture final : public engine::Architecture<LifecycleArchitecture> {
public:
    // Static, so the count survives a reset of the instance and can show a second construction.
    static inline int constructions = 0;

private:
    // The constructor is private, and the base template needs this friendship to create the single
    // instance.
    friend class engine::Architecture<LifecycleArchitecture>;
    LifecycleArchitecture() { ++constructions; }

    void Register() override {
        // Interleaved on purpose: models still initialise before systems.
        RegisterModel(std::make_unique<TracedModel<'A'>>());
        RegisterSystem(std::make_unique<TracedSystem<'S'>>());
        RegisterModel(std::make_unique<TracedModel<'B'>>());
        RegisterSystem(std::make_unique<TracedSystem<'T'>>());
        // Marks the end of registration. An initialisation hook that ran during Register would
        // leave its entry ahead of this one.
        Trace().push_back("registered");
    }
};

// Registers a model type that LifecycleArchitecture lacks, so that its type has an id of its own.
class OtherArchitecture final : public engine::Architecture<OtherArchitecture> {
private:
    friend class engine::Architecture<OtherArchitecture>;
    OtherArchitecture() = default;
    void Register() override { RegisterModel(std::make_unique<TracedModel<'Z'>>()); }
};

template <char Name>
void TracedSystem<Name>::OnInit() {
    Trace().push_back(std::string("system ") + Name);
    auto& architecture = GetArchitecture();
    // Both lookups are dereferenced unchecked, so an architecture that registers this system must
    // also have models A and B by the time the hook runs.
    sawModelsReady = architecture.GetModel<TracedModel<'A'>>()->IsInitialised() &&
                     architecture.GetModel<TracedModel<'B'>>()->IsInitialised();
    // Calls Interface() again while the outer call may still be building the instance.
    reachedThroughInterface = &LifecycleArchitecture::Interface();
}

// A system that registers a model from its own initialisation hook.
class RegisteringSystem final : public engine::System {
public:
    bool lateModelReadyAtOnce = false;

private:
    void OnInit() override {
        auto& late = GetArchitecture().RegisterModel(std::make_unique<TracedModel<'N'>>());
        // Read straight after registration, before this hook returns, so a model queued for later
        // initialisation would leave the flag false.
        lateModelReadyAtOnce = late.IsInitialised();
    }
};

// Registers nothing but the system; the model appears only when that system's hook runs.
class NestedRegistrationArchitecture final : public engine::Architecture<NestedRegistrationArchitecture> {
private:
    friend class engine::Architecture<NestedRegistrationArchitecture>;
    NestedRegistrationArchitecture() = default;
    void Register() override { RegisterSystem(std::make_unique<RegisteringSystem>()); }
};

// The architectures are process-wide singletons, so they are reset before each test, to start from
// nothing, and after it, to leave nothing behind.
class ArchitectureLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        LifecycleArchitecture::ResetInstanceForTesting();
        OtherArchitecture::ResetInstanceForTesting();
        NestedRegistrationArchitecture::ResetInstanceForTesting();
        LifecycleArchitecture::constructions = 0;
        Trace().clear();
    }
    void TearDown() override {
        LifecycleArchitecture::ResetInstanceForTesting();
        OtherArchitecture::ResetInstanceForTesting();
        NestedRegistrationArchitecture::ResetInstanceForTesting();
    }
};

TEST_F(ArchitectureLifecycle, FirstAccessRegistersEverythingThenInitialisesModelsThenSystems) {
    EXPECT_EQ(LifecycleArchitecture::constructions, 0) << "nothing is built before the first access";

    LifecycleArchitecture& architecture = LifecycleArchitecture::Interface();

    // Registration ran A, S, B, T. The trace shows all models first and then all systems, each
    // group in its order of registration.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"registered", "model A", "model B", "system S", "system T"}));
    EXPECT_TRUE(architecture.IsInitialised());
    auto* modelA = architecture.GetModel<TracedModel<'A'>>();
    auto* modelB = architecture.GetModel<TracedModel<'B'>>();
    auto* systemS = architecture.GetSystem<TracedSystem<'S'>>();
    auto* systemT = architecture.GetSystem<TracedSystem<'T'>>();
    ASSERT_TRUE(modelA && modelB && systemS && systemT);
    EXPECT_EQ(&modelA->GetArchitecture(), &architecture);
    EXPECT_EQ(&systemT->GetArchitecture(), &architecture);
    EXPECT_TRUE(systemS->sawModelsReady);
    EXPECT_TRUE(systemT->sawModelsReady);
    // An Interface() call made by a hook gets the instance being built, not a second one.
    EXPECT_EQ(systemS->reachedThroughInterface, &architecture);
    EXPECT_EQ(LifecycleArchitecture::constructions, 1);
}

TEST_F(ArchitectureLifecycle, LaterAccessesReachTheSameInstanceWithoutInitialisingAgain) {
    LifecycleArchitecture& first = LifecycleArchitecture::Interface();
    first.GetModel<TracedModel<'A'>>()->value = 7;
    // Drops the entries of the first access, so a second initialisation would be visible in the
    // empty trace.
    Trace().clear();

    LifecycleArchitecture& second = LifecycleArchitecture::Interface();

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetModel<TracedModel<'A'>>()->value, 7);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(LifecycleArchitecture::constructions, 1);
}

TEST_F(ArchitectureLifecycle, LookupOfATypeThisArchitectureDidNotRegisterYieldsNothing) {
    LifecycleArchitecture& architecture = LifecycleArchitecture::Interface();
    // Both instances are alive during the lookups. Z is registered here and A in the other one,
    // which shows that each architecture answers from its own registrations and not from a shared
    // table.
    OtherArchitecture& other = OtherArchitecture::Interface();

    EXPECT_EQ(architecture.GetModel<UnregisteredModel>(), nullptr);
    EXPECT_EQ(architecture.GetModel<TracedModel<'Z'>>(), nullptr) << "registered elsewhere only";
    EXPECT_EQ(other.GetModel<TracedModel<'A'>>(), nullptr);
    EXPECT_NE(other.GetModel<TracedModel<'Z'>>(), nullptr);
    EXPECT_EQ(architecture.GetSystem<TracedSystem<'X'>>(), nullptr);
}

TEST_F(ArchitectureLifecycle, RegistrationAfterInitialisationInitialisesAtOnce) {
    LifecycleArchitecture& architecture = LifecycleArchitecture::Interface();
    Trace().clear();

    // The reference returned is the stored model itself, as the lookup below confirms by address.
    auto& late = architecture.RegisterModel(std::make_unique<TracedModel<'L'>>());
    EXPECT_TRUE(late.IsInitialised());
    EXPECT_EQ(&late.GetArchitecture(), &architecture);
    EXPECT_EQ(architecture.GetModel<TracedModel<'L'>>(), &late);

    // This system's hook also reads models A and B, which the first access has already registered
    // and initialised.
    auto& lateSystem = architecture.RegisterSystem(std::make_unique<TracedSystem<'M'>>());
    EXPECT_TRUE(lateSystem.IsInitialised());
    EXPECT_EQ(Trace(), (std::vector<std::string>{"model L", "system M"}));
}

TEST_F(ArchitectureLifecycle, RegistrationFromAnInitialisationHookInitialisesAtOnce) {
    auto& architecture = NestedRegistrationArchitecture::Interface();

    EXPECT_TRUE(architecture.GetSystem<RegisteringSystem>()->lateModelReadyAtOnce);
    // RegisteringSystem adds no entry of its own, so the model registered by its hook is the only
    // one in the trace.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"model N"}));
}

TEST_F(ArchitectureLifecycle, ResetForTestingMakesTheNextAccessBuildAFreshInstance) {
    // Leaves a value behind that a fresh model cannot have. No reference to the old instance is
    // kept, since the reset ends its life.
    LifecycleArchitecture::Interface().GetModel<TracedModel<'A'>>()->value = 7;

    LifecycleArchitecture::ResetInstanceForTesting();
    Trace().clear();
    LifecycleArchitecture& fresh = LifecycleArchitecture::Interface();

    EXPECT_EQ(LifecycleArchitecture::constructions, 2);
    EXPECT_EQ(fresh.GetModel<TracedModel<'A'>>()->value, 0);
    // Five entries are the "registered" mark, two models and two systems.
    EXPECT_EQ(Trace().size(), 5u) << "the fresh instance registers and initialises again";
}

}  // namespace
