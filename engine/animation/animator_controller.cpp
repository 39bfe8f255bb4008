/*
 * Answers an animator's lookups on a controller by linear search, picks a blend's motion from the
 * current parameter values, and loads the controller from its JSON document.
 */
#include "engine/animation/animator_controller.hpp"

#include <cmath>
#include <limits>

namespace engine {

int AnimatorState::ChooseMotion(const std::vector<float>& numbers) const {
    // Also returns 0 when there are no motions at all, so the result is not proof of a valid
    // index.
    if (blendParameters.empty() || motions.size() <= 1) return 0;
    Vec2 at{numbers[blendParameters[0]], blendParameters.size() > 1 ? numbers[blendParameters[1]] : 0.0f};
    int best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < motions.size(); ++i) {
        float dx = at.x - motions[i].position.x;
        // With one parameter y is left out, so a motion's position.y cannot affect the choice.
        float dy = blendParameters.size() > 1 ? at.y - motions[i].position.y : 0.0f;
        float distance = dx * dx + dy * dy;
        // Squared distances order the same as real ones. With motions at 0 and 1 and a value of
        // 0.5, both give 0.25 and the strict test keeps index 0; a NaN value also leaves 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::Load(std::string_view resourcePath) {
    auto document = resources::LoadJson(resourcePath, "animatorController");
    if (!document) return nullptr;
    return AnimatorController::FromJson(*document, std::string(resourcePath));
}

}  // namespace engine
