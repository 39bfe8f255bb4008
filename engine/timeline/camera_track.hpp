#pragma once
// A camera track: drives the camera's CameraBlender through shots, the scene objects with a CameraShot
// that its clips name. A clip alone shows its shot, easing in from the default shot (the follow camera)
// over `easeIn` seconds and back out over `easeOut`; where two clips overlap the view blends from the
// earlier clip's shot to the later one's across the overlap; where no clip covers the time the default
// shot shows. A shot that is not in the scene shows the default shot (reported when playing starts).
//
//   {"name": "Main Camera", "kind": "camera", "type": "Engine.Render.CameraBlender",
//    "clips": [{"start": 0, "duration": 3, "shot": "ShotWide", "easeIn": 0.5},
//              {"start": 2, "duration": 3, "shot": "ShotClose", "easeOut": 0.5}]}

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/timeline/timeline_track.hpp"
#include "engine/timeline/track_reader.hpp"

namespace engine {

class CameraTrack : public TimelineTrack {
public:
    struct Clip {
        double start = 0;
        double duration = 0;
        std::string shot;
        double easeIn = 0;
        double easeOut = 0;
    };

    static std::unique_ptr<TimelineTrack> Read(TrackHeader header, const nlohmann::json& clips,
                                               TrackReader& reader);
    const std::vector<Clip>& Clips() const { return clips_; }

    Object* TargetFrom(Object* given) const override;
    void Prepare(TrackBinding& binding, World& world, const std::string& file) const override;
    void Evaluate(TrackBinding& binding, double previous, double time) const override;
    void Release(TrackBinding& binding) const override;

private:
    explicit CameraTrack(TrackHeader header);
    std::vector<Clip> clips_;
};

}  // namespace engine
