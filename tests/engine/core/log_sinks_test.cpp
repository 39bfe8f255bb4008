// Log sinks hear every line in the order they were added, even while sinks come and go during a line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {

using Heard = std::vector<std::string>;

// The sinks' lambdas point into the fixture, so every id goes through Keep and TearDown removes
// them while the fixture still exists. An id may already be gone by then, as when a sink has
// removed itself, and RemoveSink is then called on it a second time.
class LogSinks : public ::testing::Test {
protected:
    void SetUp() override { engine::log::SetStderrEnabled(false); }
    void TearDown() override {
        for (int id : sinks)
            engine::log::RemoveSink(id);
        engine::log::SetStderrEnabled(true);
    }

    int Listen(const std::string& name) {
        return Keep(engine::log::AddSink([this, name](engine::LogLevel, std::string_view text) {
            heard.push_back(name + ":" + std::string(text));
        }));
    }
    int Keep(int id) {
        sinks.push_back(id);
        return id;
    }

    std::vector<int> sinks;
    Heard heard;
};

TEST_F(LogSinks, ASinkRemovingItselfDuringALineDoesNotMakeTheNextSinkMissIt) {
    int self = 0;
    // The lambda takes self by reference because the id is known only once AddSink has returned; a
    // copy would hold 0.
    self = Keep(engine::log::AddSink([&](engine::LogLevel, std::string_view text) {
        heard.push_back("once:" + std::string(text));
        engine::log::RemoveSink(self);
    }));
    Listen("after");

    engine::log::Info("first");
    engine::log::Info("second");

    EXPECT_EQ(heard, (Heard{"once:first", "after:first", "after:second"}));
}

TEST_F(LogSinks, ASinkRemovedByAnEarlierSinkHearsNothingMoreOfThatLine) {
    int victim = 0;
    // This sink must be added before its victim to be called first, so the id is filled in
    // afterwards through the reference.
    Keep(engine::log::AddSink([&](engine::LogLevel, std::string_view) { engine::log::RemoveSink(victim); }));
    victim = Listen("victim");
    Listen("last");

    engine::log::Info("line");

    EXPECT_EQ(heard, (Heard{"last:line"}));
}

TEST_F(LogSinks, ASinkAddedDuringALineHearsOnlyLaterLines) {
    bool added = false;
    Keep(engine::log::AddSink([&](engine::LogLevel, std::string_view) {
        // Without the flag, the second line would add another sink.
        if (!added) {
            added = true;
            Listen("late");
        }
    }));

    engine::log::Info("first");
    engine::log::Info("second");

    EXPECT_EQ(heard, (Heard{"late:second"}));
}

}  // namespace
