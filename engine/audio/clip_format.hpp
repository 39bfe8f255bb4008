#pragma once
// The play length of a sound file read from its headers alone, so a run without a sound device knows
// exactly as long a clip as the device would play, without decoding anything.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine::audio {

struct ClipFormat {
    enum class Encoding { Wav, OggVorbis, OggOpus };
    Encoding encoding = Encoding::Wav;
    int sampleRate = 0;  // of the decoded stream (Opus always decodes at 48000)
    int channels = 0;
    int64_t frames = 0;  // sample frames of the whole stream

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Reads a RIFF/WAVE or an Ogg (Vorbis or Opus) file's headers. Nothing, with the reason in `error`,
// when the file is neither or its headers are broken.
std::optional<ClipFormat> ReadClipFormat(const std::filesystem::path& file, std::string& error);
// The same from a stream of `size` bytes.
std::optional<ClipFormat> ReadClipFormat(std::istream& in, uint64_t size, std::string& error);

}  // namespace engine::audio
