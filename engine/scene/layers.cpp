#include "engine/scene/layers.hpp"

namespace engine::layers {
namespace {
// The game names its layers in its project file; until then (and in tests that name none) there is one.
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SetNames(std::vector<std::string> names) {
    // A mask has 32 bits, one per layer; further names are dropped.
    if (names.size() > 32) names.resize(32);
    List() = std::move(names);
}

const std::vector<std::string>& Names() {
    return List();
}

int FromName(std::string_view name) {
    const auto& names = List();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Name(int layer) {
    const auto& names = List();
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

unsigned Mask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = FromName(n);
        // With the default names, "Tile" (1) and "Enemy" (5) give 2 + 32 = 34.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine::layers
