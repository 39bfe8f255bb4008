#pragma once
// An animation track: drives the bound Animator through named states. While a clip covers the time the
// animator shows the clip's state that far into it (times the clip's speed); between and after clips
// it holds what it showed last. Released, the animator goes back to its own states.
//
//   {"name": "Guide/Body", "kind": "animation", "type": "Engine.Animation.Animator",
//    "clips": [{"start": 0, "duration": 2.5, "state": "talk", "speed": 1}]}

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/timeline/timeline_track.hpp"
#include "engine/timeline/track_reader.hpp"

namespace engine {

class AnimationTrack : public TimelineTrack {
public:
    struct Clip {
        double start = 0;
        double duration = 0;
        std::string state;
        float speed = 1;
    };

    static std::unique_ptr<TimelineTrack> Read(TrackHeader header, const nlohmann::json& clips,
                                               TrackReader& reader);
    const std::vector<Clip>& Clips() const { return clips_; }

    Object* TargetFrom(Object* given) const override;
    void Evaluate(TrackBinding& binding, double previous, double time) const override;
    void Release(TrackBinding& binding) const override;

private:
    explicit AnimationTrack(TrackHeader header);
    std::vector<Clip> clips_;
};

}  // namespace engine
