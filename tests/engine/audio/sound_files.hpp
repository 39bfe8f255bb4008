#pragma once
// Sound files for audio tests, written byte by byte so each test knows the exact length it made.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace embers::test {

struct WavLayout {
    int sampleRate = 44100;
    int channels = 1;
    int bitsPerSample = 16;
    int64_t frames = 0;
    // Chunks placed between "fmt " and "data", as {id, size}; odd sizes test the padding rule.
    std::vector<std::pair<std::string, uint32_t>> extraChunks;
    // Written into the data chunk's size field instead of the real size (a writer that never finished).
    std::optional<uint32_t> claimedDataSize;
};

inline WavLayout Wav(int sampleRate, int channels, int bitsPerSample, int64_t frames) {
    WavLayout layout;
    layout.sampleRate = sampleRate;
    layout.channels = channels;
    layout.bitsPerSample = bitsPerSample;
    layout.frames = frames;
    return layout;
}

// A RIFF/WAVE file of silence with the given layout.
std::string WavBytes(const WavLayout& layout);

// Encodes `seconds` of a tone with oggenc into `file`; false when oggenc is not installed or fails.
bool WriteOggVorbis(const std::filesystem::path& file, int sampleRate, int channels, int64_t frames);

}  // namespace embers::test
