#pragma once

#include <string>

namespace embers {

// The authored record of one achievement, keyed by its name.
struct AchievementScriptObject {
    std::string archieveName;
    // Resource path of the achievement's sprite.
    std::string archieveImage;
    std::string archieveDescription;
};

}  // namespace embers
