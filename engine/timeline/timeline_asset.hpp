#pragma once
// A timeline asset: a cut-scene as data, a JSON file under the content root
// ("Timelines/Ending" is content/Timelines/Ending.json):
//
//   {"kind": "timeline",
//    "duration": 8,                         // seconds; optional, else where the last clip ends
//    "tracks": [                            // in order; the kinds are described in timeline_track.hpp
//      {"name": "Main Camera", "kind": "camera", "clips": [...]},
//      {"name": "Guide/Body", "kind": "animation", "clips": [...]},
//      {"name": "Banner", "kind": "activation", "binding": "Banner", "clips": [...]},
//      {"name": "Typing", "kind": "field", "type": "Embers.DialogFunction", "binding": "Bubble",
//       "clips": [...]}]}
//
// A track names the full type name of what it drives in "type"; animation, camera and activation tracks
// may leave it out (each drives one kind of thing), field tracks must give it. Only activation and
// field tracks store a "binding" (a scene object's name). A bad track (an unknown kind, a missing or
// bad value, an unknown key) is reported in one line naming the file and the track, and left out; the
// others still play. A file that is not a timeline fails to load.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.hpp"
#include "engine/timeline/timeline_track.hpp"

namespace engine {

class TimelineAsset {
public:
    // Nothing when the document is not a timeline (reported, naming `file`).
    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& document, const std::string& file);

    const std::string& File() const { return file_; }
    double Duration() const { return duration_; }
    const std::vector<std::unique_ptr<TimelineTrack>>& Tracks() const { return tracks_; }

private:
    std::string file_;
    double duration_ = 0;
    std::vector<std::unique_ptr<TimelineTrack>> tracks_;
};

template <>
struct AssetLoader<TimelineAsset> {
    static std::shared_ptr<TimelineAsset> Load(std::string_view resourcePath);
};

}  // namespace engine
