#pragma once
// An activation track: the bound scene object is active while one of the clips covers the time and
// inactive otherwise. Released, it takes back the state it had when playing started.
//
//   {"name": "Banner", "kind": "activation", "type": "Engine.Scene.SceneObject", "binding": "Banner",
//    "clips": [{"start": 1, "duration": 4}]}

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/timeline/timeline_track.hpp"
#include "engine/timeline/track_reader.hpp"

namespace engine {

class ActivationTrack : public TimelineTrack {
public:
    // What an activation track drives.
    static constexpr const char* kSceneObjectType = "Engine.Scene.SceneObject";

    struct Clip {
        double start = 0;
        double duration = 0;
    };

    static std::unique_ptr<TimelineTrack> Read(TrackHeader header, const nlohmann::json& clips,
                                               TrackReader& reader);

    Object* TargetFrom(Object* given) const override;
    void Evaluate(TrackBinding& binding, double previous, double time) const override;
    void Release(TrackBinding& binding) const override;

private:
    explicit ActivationTrack(TrackHeader header);
    std::vector<Clip> clips_;
};

}  // namespace engine
