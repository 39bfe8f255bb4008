#pragma once
// A field track: sets public fields of a component when its clips start. The track names the
// component's type by its full name and stores the scene object it is on, or one above it (the
// component is then the first of its type below that object: a bubble the game puts under the canvas
// can be bound as "Canvas"); each clip names one of the type's fields and the value to give it, as
// level data writes it. A clip's value is set once, as the
// time passes the clip's start (a clip at 0 sets it as playing starts); the field keeps its value
// afterwards. Released, a target that implements TimelineReleaseListener is told.
//
//   {"name": "Bubble typing", "kind": "field", "type": "Embers.DialogFunction", "binding": "Bubble",
//    "clips": [{"start": 1.5, "field": "ifShow", "value": true}]}

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/field_codec.hpp"
#include "engine/timeline/timeline_track.hpp"
#include "engine/timeline/track_reader.hpp"

namespace engine {

struct FieldInfo;
struct TypeInfo;

class FieldTrack : public TimelineTrack {
public:
    struct Clip {
        double start = 0;
        const FieldInfo* field = nullptr;
        nlohmann::json value;
        FieldContext context;  // names the file, track and field should the value not fit the target
    };

    static std::unique_ptr<TimelineTrack> Read(TrackHeader header, const nlohmann::json& clips,
                                               TrackReader& reader);

    Object* TargetFrom(Object* given) const override;
    void Evaluate(TrackBinding& binding, double previous, double time) const override;
    void Release(TrackBinding& binding) const override;

private:
    FieldTrack(TrackHeader header, const TypeInfo& type);
    const TypeInfo& type_;
    std::vector<Clip> clips_;
};

}  // namespace engine
