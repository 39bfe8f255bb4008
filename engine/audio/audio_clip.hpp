#pragma once
// A sound asset by resource path ("Audio/Sounds/jump" is content/Audio/Sounds/jump.wav or .ogg). The
// clip knows its exact play length from the file's headers; a back end decodes the samples when it
// needs them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/clip_format.hpp"
#include "engine/scene/asset_ref.hpp"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string resourcePath, std::filesystem::path file, audio::ClipFormat format);

    // The last part of the resource path ("jump"): sounds are known by it.
    const std::string& Name() const { return name_; }
    const std::string& ResourcePath() const { return resourcePath_; }
    const std::filesystem::path& File() const { return file_; }
    const audio::ClipFormat& Format() const { return format_; }
    // Seconds one pass of the clip plays.
    double Length() const { return format_.Seconds(); }

private:
    std::string resourcePath_;
    std::string name_;
    std::filesystem::path file_;
    audio::ClipFormat format_;
};

template <>
struct AssetLoader<AudioClip> {
    // Nothing when no .wav or .ogg file exists (silently: the caller says what was missing) or when the
    // file is not a playable sound (logged, naming the file).
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
};

}  // namespace engine
