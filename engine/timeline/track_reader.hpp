#pragma once
// Engine-internal: reading the JSON of one timeline track. The first problem found is reported, naming
// the file and the track, and the track is left out; later problems of the same track say nothing.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

struct TrackHeader {
    std::string name;
    std::string typeName;  // given or the kind's own
    std::string binding;
};

class TrackReader {
public:
    TrackReader(std::string file, std::string label) : file_(std::move(file)), label_(std::move(label)) {}

    void Problem(const std::string& message);
    // Leaves the track out after a problem that was reported already.
    void Abandon() { failed_ = true; }
    bool Failed() const { return failed_; }
    const std::string& File() const { return file_; }
    const std::string& Label() const { return label_; }

    // A clip of a list: an object with only the keys allowed (each of them listed once, "start" and
    // "duration" included by the caller), reported otherwise.
    bool Clip(const nlohmann::json& clip, size_t index, std::initializer_list<const char*> keys);
    // Seconds (finite, not negative) at `key`; `fallback` when it is missing and not required.
    bool Seconds(const nlohmann::json& clip, size_t index, const char* key, double& out, bool required,
                 double fallback = 0);
    // A non-empty text at `key`.
    bool Text(const nlohmann::json& clip, size_t index, const char* key, std::string& out);

private:
    std::string file_;
    std::string label_;
    bool failed_ = false;
};

}  // namespace engine
