#pragma once
// Warnings about a mechanism's level data, each logged the first time only: a fault met every frame or
// every physics step must not flood the log. Mechanisms report their faults once the level is built
// (so that the level check sees them) and skip what the fault makes impossible.

#include <cmath>
#include <string>

namespace engine {
class SceneObject;
}

namespace embers {

class OnceWarning {
public:
    // Logs the line as a warning unless this warning was given before.
    void Warn(const std::string& line);
    bool Given() const { return given_; }

private:
    bool given_ = false;
};

// A period or speed a mechanism divides by or moves with: positive and finite.
inline bool UsablePositive(float value) {
    return value > 0 && std::isfinite(value);
}

// Warns once: "<object>的<field>必须大于0，<consequence>".
void WarnNotPositive(OnceWarning& warning, const engine::SceneObject& object, const char* field,
                     const char* consequence);

// True when `value` is usable; otherwise warns once. Mechanisms ask it every frame: inline.
inline bool CheckPositive(OnceWarning& warning, const engine::SceneObject& object, const char* field,
                          float value, const char* consequence) {
    if (UsablePositive(value)) return true;
    WarnNotPositive(warning, object, field, consequence);
    return false;
}

}  // namespace embers
