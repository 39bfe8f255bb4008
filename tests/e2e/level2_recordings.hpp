#pragma once
// What Level2's recordings start from and where they live: shared by the writer and the replay tests.

#include <string>

namespace embers::test {

// A player who has reached Level2 and unlocked nothing yet; the recordings continue from it.
inline constexpr const char* kLevel2Save =
    R"({"backpack":{"keys":[],"values":[]},"EventDict":{"keys":[],"values":[]},"AchievementList":[],)"
    R"("scene":"Level2"})";

inline std::string Level2Recording(const std::string& name) {
    return std::string(EMBERS_TEST_CONTENT) + "/Recordings/" + name;
}

}  // namespace embers::test
