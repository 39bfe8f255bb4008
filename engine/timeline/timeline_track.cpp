/*
 * Translates between track kinds and the names timeline files use for them.
 */
#include "engine/timeline/timeline_track.hpp"

#include <array>

namespace engine {
namespace {

// Indexed by the value of TrackKind, so the order must follow the enumeration: "camera" at 1 is
// TrackKind::Camera.
constexpr std::array<std::string_view, 4> kKindNames{"animation", "camera", "activation", "field"};

}  // namespace

std::string_view KindName(TrackKind kind) {
    return kKindNames[static_cast<size_t>(kind)];
}

std::optional<TrackKind> KindFromName(std::string_view name) {
    for (size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) return static_cast<TrackKind>(i);
    }
    return std::nullopt;
}

std::string TimelineTrack::Describe() const {
    return name_ + " (" + std::string(KindName(kind_)) + " track)";
}

}  // namespace engine
