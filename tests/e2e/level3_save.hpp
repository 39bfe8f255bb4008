#pragma once
// The save Level3's recordings start from: a player who has reached Level3 and unlocked nothing yet.

namespace embers::test {

inline constexpr const char* kLevel3SaveName = "testsave.json naming Level3";
inline constexpr const char* kLevel3Save =
    R"({"backpack":{},"EventDict":{},"AchievementList":[],"scene":"Level3"})";

}  // namespace embers::test
