/*
 * Checks the JSON of a track's clips and turns the first fault into a load report. Clip vets an
 * object's keys, Seconds and Text read single values, and each returns false after going through
 * Problem. They share the failed flag: once it is set, later faults still return false but are not
 * reported.
 */
#include "engine/timeline/track_reader.hpp"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/resources/load_report.hpp"

namespace engine {
namespace {

std::string ClipLabel(size_t index) {
    return "clip " + std::to_string(index) + ": ";
}

}  // namespace

void TrackReader::Problem(const std::string& message) {
    if (failed_) return;
    failed_ = true;
    ReportLoadProblem(file_, label_, message + "; the track is left out");
}

bool TrackReader::Clip(const nlohmann::json& clip, size_t index, std::initializer_list<const char*> keys) {
    if (!clip.is_object()) {
        Problem(ClipLabel(index) + "a clip must be a JSON object");
        return false;
    }
    // Only keys outside the list are refused; an absent key passes here and is left to Seconds or
    // Text.
    for (auto it = clip.begin(); it != clip.end(); ++it) {
        bool known = false;
        for (const char* key : keys)
            known = known || it.key() == key;
        if (!known) {
            Problem(ClipLabel(index) + "unknown key \"" + it.key() + "\"");
            return false;
        }
    }
    return true;
}

bool TrackReader::Seconds(const nlohmann::json& clip, size_t index, const char* key, double& out,
                          bool required, double fallback) {
    auto it = clip.find(key);
    // A missing optional key gives the fallback and true; a missing required one returns false.
    if (it == clip.end()) {
        if (required) Problem(ClipLabel(index) + "needs \"" + key + "\"");
        out = fallback;
        return !required;
    }
    // The type test comes first because get<double> throws on a non-number. A key holding null is
    // refused rather than replaced by the fallback, and `out` keeps its old value.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        it->get<double>() > 1e6) {
        Problem(ClipLabel(index) + "\"" + key + "\" must be seconds from 0, got " + it->dump());
        return false;
    }
    out = it->get<double>();
    return true;
}

bool TrackReader::Text(const nlohmann::json& clip, size_t index, const char* key, std::string& out) {
    auto it = clip.find(key);
    if (it == clip.end() || !it->is_string() || it->get<std::string>().empty()) {
        Problem(ClipLabel(index) + "needs a name at \"" + key + "\"");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace engine
