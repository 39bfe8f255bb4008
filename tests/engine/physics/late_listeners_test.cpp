// A contact that nobody hears is remembered as unheard, so that its stays cost nothing; a behaviour that
// comes to one of its objects later must still hear every stay from then on.
#include <gtest/gtest.h>

#include "tests/engine/physics/contact_journal.hpp"

namespace embers::test {
namespace {

using engine::BodyType;
using engine::SceneObject;

// Has no contact handler: it is found deaf to the stays once it has been offered one.
class Deaf : public engine::Behaviour {};

enum class Kind { TriggerArea, KinematicBlock, RestingCrate };

class LateListeners;

struct LateListenerCase {
    const char* name;
    // Puts listeners on the two sides (in the order they were made, which orders the pair) after they
    // have touched unheard for a while; returns the journals that must hear the stays.
    std::vector<ContactJournal*> (*arrive)(LateListeners& s, SceneObject& first, SceneObject& second);
};

void PrintTo(Kind kind, std::ostream* os) {
    const char* names[] = {"trigger area", "kinematic block", "resting crate"};
    *os << names[static_cast<int>(kind)];
}
void PrintTo(const LateListenerCase& c, std::ostream* os) {
    *os << c.name;
}

class LateListeners : public PhysicsScenario,
                      public ::testing::WithParamInterface<std::tuple<Kind, LateListenerCase>> {
public:
    // The scenario's helpers, for the cases.
    ContactJournal* JournalOn(SceneObject& o) { return Journal(&o); }
    void Run(int steps) {
        Settle();
        Steps(steps);
    }
};

const LateListenerCase kCases[] = {
    {"a journal joins the first side",
     [](LateListeners& s, SceneObject& first, SceneObject&) {
         return std::vector<ContactJournal*>{s.JournalOn(first)};
     }},
    {"a journal joins the second side",
     [](LateListeners& s, SceneObject&, SceneObject& second) {
         return std::vector<ContactJournal*>{s.JournalOn(second)};
     }},
    {"a deaf behaviour is found deaf, then a journal joins its side",
     [](LateListeners& s, SceneObject& first, SceneObject&) {
         first.AddComponent<Deaf>();
         s.Run(5);
         return std::vector<ContactJournal*>{s.JournalOn(first)};
     }},
    {"a journal is removed, then another joins the other side",
     [](LateListeners& s, SceneObject& first, SceneObject& second) {
         ContactJournal* gone = s.JournalOn(first);
         s.Run(3);
         first.GetWorld().Destroy(gone);
         s.Run(3);
         return std::vector<ContactJournal*>{s.JournalOn(second)};
     }},
    {"journals join both sides",
     [](LateListeners& s, SceneObject& first, SceneObject& second) {
         return std::vector<ContactJournal*>{s.JournalOn(first), s.JournalOn(second)};
     }},
};

TEST_P(LateListeners, HearEveryStayFromWhenTheyStart) {
    const auto& [kind, c] = GetParam();
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    switch (kind) {
        case Kind::TriggerArea:  // both static: the pair goes on without being looked for again
            first = Box("area", {0, 0}, {2, 2}, std::nullopt, true);
            second = Box("wall", {0.8f, 0}, {1, 1});
            break;
        case Kind::KinematicBlock:  // found by query, which Box2D does not pair
            first = Box("block", {0, 0}, {2, 2}, BodyType::Kinematic);
            second = Box("wall", {0.8f, 0}, {1, 1});
            break;
        case Kind::RestingCrate:  // a Box2D contact, added again every step
            first = Box("floor", {0, -0.5f}, {20, 1});
            second = Box("crate", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
            break;
    }
    const std::string stay = kind == Kind::TriggerArea ? "trigger-stay" : "collision-stay";
    Settle();
    Steps(10);

    std::vector<ContactJournal*> journals = c.arrive(*this, *first, *second);
    Settle();
    const int from = steps + 1;
    Steps(4);
    for (const ContactJournal* journal : journals) {
        std::vector<int> seen;
        for (const auto& e : journal->events) {
            EXPECT_EQ(e.what, stay) << c.name << ": nothing began or ended";
            seen.push_back(e.step);
        }
        EXPECT_EQ(seen, (std::vector<int>{from, from + 1, from + 2, from + 3})) << c.name;
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Kind, LateListenerCase>>& info) {
    const char* kinds[] = {"TriggerArea", "KinematicBlock", "RestingCrate"};
    return std::string(kinds[static_cast<int>(std::get<0>(info.param))]) + "_" +
           std::to_string(info.index % std::size(kCases));
}

INSTANTIATE_TEST_SUITE_P(Arrivals, LateListeners,
                         ::testing::Combine(::testing::Values(Kind::TriggerArea, Kind::KinematicBlock,
                                                              Kind::RestingCrate),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

}  // namespace
}  // namespace embers::test
