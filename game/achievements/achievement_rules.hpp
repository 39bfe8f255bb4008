#pragma once
// The fixed tables of the achievement rules: which event names are counted and, in evaluation order,
// which achievement each rule unlocks.

#include <array>
#include <string_view>

namespace embers::achievement_rules {

inline constexpr std::array<std::string_view, 9> kCountedEvents = {
    "Collect:firewood",           "Collect:彼岸的花火",         "Collect:绝境还生的一跃",
    "Collect:四面无光的皇冠",     "Collect:迷宫中的右半块碎片", "Collect:迷宫中的左半块碎片",
    "Collect:妄想突破天际的火光", "Collect:想要游泳的小青蛙",   "Collect:小心身后",
};

struct Rule {
    std::string_view achievement;
    // Each must have been seen exactly once; the second is empty for single-event rules.
    std::array<std::string_view, 2> events;
    // Logged just before the achievement is appended; empty for none.
    std::string_view noteBeforeAppend = {};
};

inline constexpr std::array<Rule, 8> kRules = {{
    {"FirstHealthAdd", {"Collect:firewood", ""}},
    {"彼岸的花火", {"Collect:彼岸的花火", ""}},
    {"绝境还生的一跃", {"Collect:绝境还生的一跃", ""}},
    {"四面无光的皇冠", {"Collect:四面无光的皇冠", ""}},
    {"完整的迷宫地图", {"Collect:迷宫中的右半块碎片", "Collect:迷宫中的左半块碎片"}},
    {"妄想突破天际的火光", {"Collect:妄想突破天际的火光", ""}},
    {"想要游泳的小青蛙", {"Collect:想要游泳的小青蛙", ""}, "将青蛙成就加入到achievementList里面"},
    {"小心身后", {"Collect:小心身后", ""}},
}};

}  // namespace embers::achievement_rules
