#include "engine/timeline/field_track.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/timeline/clip_search.hpp"
#include "engine/timeline/timeline_release.hpp"

namespace engine {

FieldTrack::FieldTrack(TrackHeader header, const TypeInfo& type)
    : TimelineTrack(TrackKind::Field, std::move(header.name), std::move(header.typeName),
                    std::move(header.binding)),
      type_(type) {}

std::unique_ptr<TimelineTrack> FieldTrack::Read(TrackHeader header, const nlohmann::json& clips,
                                                TrackReader& reader) {
    const TypeInfo* type = TypeRegistry::Instance().FindByFullName(header.typeName);
    if (!type) {
        reader.Problem("no component type has the full name \"" + header.typeName + "\"");
        return nullptr;
    }
    if (header.binding.empty()) {
        reader.Problem("a field track needs a \"binding\": the scene object whose component it drives");
        return nullptr;
    }
    // Values are tried on a fresh component, so that a value of the wrong kind is found when the file
    // is read rather than in the middle of the cut-scene.
    std::unique_ptr<Component> probe = type->create ? type->create() : nullptr;
    std::unique_ptr<FieldTrack> track(new FieldTrack(std::move(header), *type));
    for (size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& c = clips[i];
        Clip clip;
        std::string fieldName;
        if (!reader.Clip(c, i, {"start", "field", "value"}) ||
            !reader.Seconds(c, i, "start", clip.start, true) || !reader.Text(c, i, "field", fieldName))
            return nullptr;
        clip.field = type->FindField(fieldName);
        if (!clip.field) {
            reader.Problem("clip " + std::to_string(i) + ": " + type->fullName + " has no field \"" +
                           fieldName + "\"");
            return nullptr;
        }
        auto value = c.find("value");
        if (value == c.end()) {
            reader.Problem("clip " + std::to_string(i) + ": needs a \"value\"");
            return nullptr;
        }
        clip.value = *value;
        clip.context = FieldContext{reader.File(), reader.Label() + " " + type->fullName, fieldName, nullptr};
        // The codec names the file, the track and the field when the value does not fit.
        if (probe && !clip.field->read(probe.get(), clip.value, clip.context)) {
            reader.Abandon();
            return nullptr;
        }
        track->clips_.push_back(std::move(clip));
    }
    std::stable_sort(track->clips_.begin(), track->clips_.end(),
                     [](const Clip& a, const Clip& b) { return a.start < b.start; });
    for (const Clip& clip : track->clips_)
        track->end_ = std::max(track->end_, clip.start);
    return track;
}

Object* FieldTrack::TargetFrom(Object* given) const {
    if (auto* component = dynamic_cast<Component*>(given); component && component->Type() == &type_)
        return component;
    auto* object = dynamic_cast<SceneObject*>(given);
    if (!object) return nullptr;
    // Depth first, the object itself first: a bubble that the game puts under the canvas at run time
    // is found from the canvas, which the level holds from the start.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->IsAlive()) continue;
        for (const auto& component : o->Components()) {
            if (component->IsAlive() && component->Type() == &type_) return component.get();
        }
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

void FieldTrack::Evaluate(TrackBinding& binding, double previous, double time) const {
    Object* target = binding.target.Get();
    if (!target) return;
    const size_t end = ClipsStartedBy(clips_, time);
    for (size_t i = ClipsStartedBy(clips_, previous); i < end; ++i) {
        const Clip& clip = clips_[i];
        binding.driving = true;
        clip.field->read(static_cast<Component*>(target), clip.value, clip.context);
        if (!binding.target) return;  // setting the field may have destroyed the target
    }
}

void FieldTrack::Release(TrackBinding& binding) const {
    if (auto* listener = dynamic_cast<TimelineReleaseListener*>(binding.target.Get()))
        listener->OnTimelineReleased();
}

}  // namespace engine
