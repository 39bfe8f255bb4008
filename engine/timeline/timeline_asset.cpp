/*
 * Turns a timeline's JSON into an asset. FromJson checks the document's outline and hands each
 * entry of "tracks" to ReadTrack, which validates the keys the kinds have in common and then
 * passes the clips to the reader for the track's kind. A null track is left out while the rest of
 * the asset is kept; a null asset means the load failed. The duration grows with the tracks that
 * were accepted, until a valid "duration" in the document replaces it.
 */
#include "engine/timeline/timeline_asset.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/animation/animator.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/timeline/activation_track.hpp"
#include "engine/timeline/animation_track.hpp"
#include "engine/timeline/camera_track.hpp"
#include "engine/timeline/field_track.hpp"
#include "engine/timeline/track_reader.hpp"

namespace engine {
namespace {

// The registry's name wins; the fallback serves when the type is not registered, so tracks can
// still be read then.
std::string FullNameOf(std::type_index type, std::string_view fallback) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    return info ? info->fullName : std::string(fallback);
}

// The full type name that a kind of track drives; empty for field tracks, which name it themselves.
std::string OwnType(TrackKind kind) {
    switch (kind) {
        case TrackKind::Animation:
            return FullNameOf(typeid(Animator), "Engine.Animation.Animator");
        case TrackKind::Camera:
            return FullNameOf(typeid(CameraBlender), "Engine.Render.CameraBlender");
        case TrackKind::Activation:
            return ActivationTrack::kSceneObjectType;
        case TrackKind::Field:
            return {};
    }
    return {};
}

// Returns null at the first problem found, so the checks here report a bad track once. The kind
// has to be settled before the type and the binding can be judged, as their rules depend on it.
std::unique_ptr<TimelineTrack> ReadTrack(const nlohmann::json& t, size_t index, const std::string& file) {
    // Until a text name is found, reports use the position counted from 0: a nameless third entry
    // is "track 2".
    std::string label = "track " + std::to_string(index);
    if (t.is_object()) {
        if (auto name = t.find("name"); name != t.end() && name->is_string())
            label = "track '" + name->get<std::string>() + "'";
    }
    TrackReader reader(file, label);
    if (!t.is_object()) {
        reader.Problem("a track must be a JSON object");
        return nullptr;
    }
    // An unknown key costs the whole track, so a misspelt "binding" is reported instead of passing
    // as a track without one.
    for (auto it = t.begin(); it != t.end(); ++it) {
        static const char* const kKnown[] = {"name", "kind", "type", "binding", "clips"};
        if (std::find_if(std::begin(kKnown), std::end(kKnown),
                         [&](const char* k) { return it.key() == k; }) == std::end(kKnown)) {
            reader.Problem("unknown key \"" + it.key() + "\"");
            return nullptr;
        }
    }
    TrackHeader header;
    // An absent key succeeds and leaves `out` empty, while a present but empty text is refused.
    // Afterwards an empty field therefore means that the key was absent, which the checks below
    // rely on.
    auto text = [&](const char* key, std::string& out) {
        auto it = t.find(key);
        if (it == t.end()) return true;
        if (!it->is_string() || it->get<std::string>().empty()) {
            reader.Problem(std::string("\"") + key + "\" must be a non-empty text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    std::string kindName;
    // The chain stops at the first key that fails, so later ones are neither read nor reported.
    if (!text("name", header.name) || !text("kind", kindName) || !text("type", header.typeName) ||
        !text("binding", header.binding))
        return nullptr;
    if (header.name.empty()) {
        reader.Problem("a track needs a \"name\"");
        return nullptr;
    }
    // A missing "kind" leaves kindName empty, which matches no kind, so absent and unknown kinds
    // both end in the branch below and differ only in the message.
    std::optional<TrackKind> kind = KindFromName(kindName);
    if (!kind) {
        reader.Problem(kindName.empty() ? "a track needs a \"kind\"" : "unknown kind \"" + kindName + "\"");
        return nullptr;
    }
    std::string own = OwnType(*kind);
    // For the kinds with a fixed type, "type" is optional but may not contradict it. It is filled
    // in when left out, so the finished track carries a type name either way.
    if (!own.empty()) {
        if (header.typeName.empty()) header.typeName = own;
        if (header.typeName != own) {
            reader.Problem("a " + std::string(KindName(*kind)) + " track drives " + own + ", not \"" +
                           header.typeName + "\"");
            return nullptr;
        }
    } else if (header.typeName.empty()) {
        reader.Problem("a field track needs the \"type\" of the component it drives");
        return nullptr;
    }
    if (!header.binding.empty() && (*kind == TrackKind::Animation || *kind == TrackKind::Camera)) {
        reader.Problem("a " + std::string(KindName(*kind)) +
                       " track stores no \"binding\": the scene that plays the timeline binds it");
        return nullptr;
    }
    // A field track without a binding is let past this check: the player looks up nothing for an
    // empty name, so such a track depends on SetBinding for its target.
    if (*kind == TrackKind::Activation && header.binding.empty()) {
        reader.Problem("an activation track needs a \"binding\": the scene object it switches");
        return nullptr;
    }
    // An empty list passes here; only a missing or non-array "clips" is refused.
    auto clips = t.find("clips");
    if (clips == t.end() || !clips->is_array()) {
        reader.Problem("a track needs a list of \"clips\"");
        return nullptr;
    }
    // The header is moved into the chosen reader, so anything that needs its texts, such as the
    // messages above, has to come before this.
    switch (*kind) {
        case TrackKind::Animation:
            return AnimationTrack::Read(std::move(header), *clips, reader);
        case TrackKind::Camera:
            return CameraTrack::Read(std::move(header), *clips, reader);
        case TrackKind::Activation:
            return ActivationTrack::Read(std::move(header), *clips, reader);
        case TrackKind::Field:
            return FieldTrack::Read(std::move(header), *clips, reader);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& document,
                                                       const std::string& file) {
    if (!document.is_object()) {
        ReportLoadProblem(file, "", "a timeline must be a JSON object");
        return nullptr;
    }
    auto tracks = document.find("tracks");
    if (tracks == document.end() || !tracks->is_array()) {
        ReportLoadProblem(file, "", "a timeline needs a list of \"tracks\"");
        return nullptr;
    }
    auto asset = std::make_shared<TimelineAsset>();
    asset->file_ = file;
    for (size_t i = 0; i < tracks->size(); ++i) {
        // The index is the place in the file, not in tracks_: once a bad track is left out, later
        // ones move up in tracks_ but are still reported by their place in the file.
        if (auto track = ReadTrack((*tracks)[i], i, file)) {
            // Tracks ending at 3 and 8 seconds give 8. A track that was left out adds nothing,
            // even if its clips would have ended last.
            asset->duration_ = std::max(asset->duration_, track->End());
            asset->tracks_.push_back(std::move(track));
        }
    }
    if (auto duration = document.find("duration"); duration != document.end()) {
        // The type is tested before the value is read, because converting a non-number would
        // throw. Values from 0 to 1e6 are taken; with -1 or "8" the duration computed from the
        // tracks stays.
        if (duration->is_number() && std::isfinite(duration->get<double>()) && duration->get<double>() >= 0 &&
            duration->get<double>() <= 1e6) {
            // This replaces the computed value even when it is shorter: with clips up to 8 and a
            // "duration" of 5, the player stops at 5.
            asset->duration_ = duration->get<double>();
        } else {
            ReportLoadProblem(file, "",
                              "\"duration\" must be seconds from 0, got " + duration->dump() +
                                  "; the timeline lasts until its last clip ends");
        }
    }
    // Unlike in a track, an unknown key here is only reported and the asset is still returned. The
    // value of "kind" is not looked at in this function.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "kind" && it.key() != "duration" && it.key() != "tracks")
            ReportLoadProblem(file, "", "unknown key \"" + it.key() + "\"");
    }
    return asset;
}

// The resource path, as given, becomes the asset's file name, which load reports and the player's
// log lines then show.
std::shared_ptr<TimelineAsset> AssetLoader<TimelineAsset>::Load(std::string_view resourcePath) {
    auto document = resources::LoadJson(resourcePath, "timeline");
    if (!document) return nullptr;
    return TimelineAsset::FromJson(*document, std::string(resourcePath));
}

}  // namespace engine
