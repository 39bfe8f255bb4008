#include "game/mechanics/mechanism_warnings.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace embers {

void OnceWarning::Warn(const std::string& line) {
    if (given_) return;
    given_ = true;
    engine::log::Warning(line);
}

bool UsablePositive(float value) {
    return value > 0 && std::isfinite(value);
}

bool CheckPositive(OnceWarning& warning, const engine::SceneObject& object, const char* field, float value,
                   const char* consequence) {
    if (UsablePositive(value)) return true;
    warning.Warn(object.Name() + "的" + field + "必须大于0，" + consequence);
    return false;
}

}  // namespace embers
