#include "game/mechanics/mechanism_warnings.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace embers {

void OnceWarning::Warn(const std::string& line) {
    if (given_) return;
    given_ = true;
    engine::log::Warning(line);
}

void WarnNotPositive(OnceWarning& warning, const engine::SceneObject& object, const char* field,
                     const char* consequence) {
    // Given already: the line is not built again every frame.
    if (warning.Given()) return;
    warning.Warn(object.Name() + "的" + field + "必须大于0，" + consequence);
}

}  // namespace embers
