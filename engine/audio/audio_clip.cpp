/*
 * Turns a resource path into a clip: finds the file, reads its format from it and keeps both with
 * a short name. No samples are kept here.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/resources/load_report.hpp"

namespace engine {

AudioClip::AudioClip(std::string resourcePath, std::filesystem::path file, audio::ClipFormat format)
    : resourcePath_(std::move(resourcePath)), file_(std::move(file)), format_(format) {
    size_t slash = resourcePath_.find_last_of('/');
    name_ = slash == std::string::npos ? resourcePath_ : resourcePath_.substr(slash + 1);
    // A path given with its extension yields the same name: "Audio/Sounds/jump.wav" becomes
    // "jump.wav", then "jump". The strict size test keeps a name that is only ".wav" from becoming
    // empty.
    for (std::string_view extension : {".wav", ".ogg"}) {
        if (name_.size() > extension.size() && name_.ends_with(extension))
            name_.resize(name_.size() - extension.size());
    }
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(std::string_view resourcePath) {
    auto file = resources::Locate(resourcePath, {".wav", ".ogg"});
    if (!file) return nullptr;
    std::string error;
    auto format = audio::ReadClipFormat(*file, error);
    if (!format) {
        ReportLoadProblem(file->string(), "", "audio: not a playable sound: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(resourcePath), *file, *format);
}

}  // namespace engine
