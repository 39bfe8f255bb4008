#pragma once
// The save Level4's recordings start from: a player who has reached Level4 and unlocked nothing yet.

namespace embers::test {

inline constexpr const char* kLevel4SaveName = "testsave.json naming Level4";
inline constexpr const char* kLevel4Save =
    R"({"backpack":{},"EventDict":{},"AchievementList":[],"scene":"Level4"})";

}  // namespace embers::test
