/*
 * Makes sound files for tests: silent PCM WAV images built in memory, and a 440 Hz tone compressed
 * by the external oggenc program. A WAV is put together from the inside out, because the outer
 * RIFF header needs the size of everything behind it. For Ogg, raw samples go to a scratch file
 * beside the target, which is removed once the encoder has run.
 */
#include "tests/engine/audio/sound_files.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace embers::test {
namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12. Bits above the
// lower 16 are dropped.
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::string WavBytes(const WavLayout& layout) {
    // Bytes in one frame over all channels: 2 channels of 16 bits give 4.
    const uint32_t blockAlign = static_cast<uint32_t>(layout.channels * layout.bitsPerSample / 8);
    const uint32_t dataSize = static_cast<uint32_t>(layout.frames) * blockAlign;
    std::string body = "WAVE";
    body += "fmt ";
    // Size of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes. The tag 1 after it
    // means plain PCM.
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, static_cast<uint32_t>(layout.channels));
    Put32(body, static_cast<uint32_t>(layout.sampleRate));
    Put32(body, static_cast<uint32_t>(layout.sampleRate) * blockAlign);
    Put16(body, blockAlign);
    Put16(body, static_cast<uint32_t>(layout.bitsPerSample));
    for (const auto& [id, size] : layout.extraChunks) {
        body += id;
        Put32(body, size);
        // RIFF chunks start at even offsets. An odd chunk gets one pad byte that its size field
        // does not count: size 3 appends 4 bytes.
        body.append(size + (size & 1), '\x55');
    }
    body += "data";
    // A claimed size changes this field alone; the real sample bytes still follow, so header and
    // content can disagree on purpose.
    Put32(body, layout.claimedDataSize.value_or(dataSize));
    body.append(dataSize, '\0');
    std::string file = "RIFF";
    // Counts all that follows this field, from "WAVE" on. Without extra chunks that is 36 bytes
    // plus the samples.
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// The frames argument counts samples per channel, so 70000 frames at 44100 Hz last about 1.59 s
// whatever the channel count.
bool WriteOggVorbis(const std::filesystem::path& file, int sampleRate, int channels, int64_t frames) {
    const char* oggenc = "/usr/bin/oggenc";
    if (!std::filesystem::exists(oggenc)) return false;
    std::filesystem::path raw = file;
    raw += ".raw";
    {
        std::ofstream out(raw, std::ios::binary);
        for (int64_t i = 0; i < frames; ++i) {
            auto sample =
                static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
            for (int c = 0; c < channels; ++c)
                out.write(reinterpret_cast<const char*>(&sample), 2);
        }
    }
    // Raw input has no header, so width, channels, rate and byte order must be given here and
    // match what was written above. The fixed serial keeps the stream number the same from run to
    // run.
    std::string command =
        std::string(oggenc) + " --quiet --raw --raw-bits=16 --raw-chan=" + std::to_string(channels) +
        " --raw-rate=" + std::to_string(sampleRate) + " --raw-endianness=0 --serial=7 --output='" +
        file.string() + "' '" + raw.string() + "'";
    int status = std::system(command.c_str());
    std::filesystem::remove(raw);
    return status == 0 && std::filesystem::exists(file);
}

}  // namespace embers::test
