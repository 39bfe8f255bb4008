/*
 * Works out how many sample frames a WAV or Ogg file holds without decoding it. The first bytes
 * choose the reader: the WAV one walks the chunks until it meets the data, the Ogg one takes the
 * layout from the first page and the length from the last. Both fetch their bytes by absolute
 * offset through ReadBytes, so no step depends on where the stream was left. A failed read returns
 * nothing and sets the error text.
 */
#include "engine/audio/clip_format.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <istream>
#include <vector>

namespace engine::audio {
namespace {

uint32_t Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
uint32_t Le32(const unsigned char* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would run
    // into the sign bit and spoil the widening in Le64.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) {
    return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

// Returns fewer bytes than asked for when the stream ends early, so callers check the size before
// they index.
std::vector<unsigned char> ReadBytes(std::istream& in, uint64_t offset, uint64_t count) {
    std::vector<unsigned char> bytes(count);
    // An earlier read that hit the end leaves the fail bit set, and seekg does nothing while it
    // is.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

std::optional<ClipFormat> ReadWav(std::istream& in, uint64_t fileSize, std::string& error) {
    std::optional<ClipFormat> format;
    int blockAlign = 0;
    // The chunks start after "RIFF", a 4-byte size and "WAVE".
    uint64_t offset = 12;
    while (offset + 8 <= fileSize) {
        auto header = ReadBytes(in, offset, 8);
        if (header.size() < 8) break;
        uint64_t size = Le32(header.data() + 4);
        uint64_t body = offset + 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            // Only the first 16 bytes matter: channels at 2, sample rate at 4, bytes per sample
            // frame at 12. Longer format chunks are stepped over by their stated size.
            auto fmt = ReadBytes(in, body, 16);
            if (fmt.size() < 16) {
                error = "the WAV format chunk is cut short";
                return std::nullopt;
            }
            format = ClipFormat{};
            format->encoding = ClipFormat::Encoding::Wav;
            format->channels = static_cast<int>(Le16(fmt.data() + 2));
            format->sampleRate = static_cast<int>(Le32(fmt.data() + 4));
            blockAlign = static_cast<int>(Le16(fmt.data() + 12));
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (!format) {
                error = "the WAV data comes before its format chunk";
                return std::nullopt;
            }
            // Checked before the division below, which a block size of 0 would break.
            if (blockAlign <= 0 || format->sampleRate <= 0 || format->channels <= 0) {
                error = "the WAV format chunk names no usable sample layout";
                return std::nullopt;
            }
            // A writer that never finished leaves the size too large; the samples present are what plays.
            uint64_t available = fileSize - body;
            if (size > available) size = available;
            // 176400 bytes at 4 bytes per frame give 44100 frames; an incomplete frame at the end
            // is dropped.
            format->frames = static_cast<int64_t>(size / static_cast<uint64_t>(blockAlign));
            return format;
        }
        // A chunk body at 20 with size 5 puts the next header at 26, not 25. The sum is 64-bit, so
        // a huge 32-bit size moves past the end and stops the loop instead of wrapping round to an
        // earlier chunk.
        offset = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = "the WAV file has no data chunk";
    return std::nullopt;
}

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, no reflection, over the page with its
// checksum field zeroed. Checking it keeps "OggS" bytes inside compressed audio from passing for a page.
uint32_t OggCrc(const unsigned char* data, size_t size) {
    // Built on the first call and kept: entry i is the remainder of byte i after its eight shifts,
    // which lets the loop below take a whole byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        unsigned char byte = (i >= 22 && i < 26) ? 0 : data[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Size of the page starting at `p` if it is a whole, valid page within `available` bytes; 0 otherwise.
size_t ValidPageSize(const unsigned char* p, size_t available) {
    // 27 bytes are the fixed part of a page header; byte 4 is the stream structure version and
    // byte 26 the number of entries in the segment table that follows.
    if (available < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
    size_t segments = p[26];
    if (available < 27 + segments) return 0;
    size_t size = 27 + segments;
    // Each table entry is the length of one piece of the body, 0 to 255. Entries 255 and 10 make a
    // page of 27 + 2 + 265 = 294 bytes.
    for (size_t i = 0; i < segments; ++i)
        size += p[27 + i];
    if (size > available || OggCrc(p, size) != Le32(p + 22)) return 0;
    return size;
}

std::optional<ClipFormat> ReadOgg(std::istream& in, uint64_t fileSize, std::string& error) {
    // The largest size a page can have, so a valid first page always fits whole; a smaller file
    // just yields fewer bytes.
    auto head = ReadBytes(in, 0, 27 + 255 + 255 * 255);
    size_t firstSize = ValidPageSize(head.data(), head.size());
    if (firstSize == 0) {
        error = "the first Ogg page is broken";
        return std::nullopt;
    }
    const uint32_t serial = Le32(head.data() + 14);
    const unsigned char* packet = head.data() + 27 + head[26];
    size_t packetSize = firstSize - 27 - head[26];

    ClipFormat format;
    int64_t preSkip = 0;
    // The size check covers the furthest field read, the 4-byte rate at offset 12.
    if (packetSize >= 16 && std::memcmp(packet, "\x01vorbis", 7) == 0) {
        format.encoding = ClipFormat::Encoding::OggVorbis;
        format.channels = packet[11];
        format.sampleRate = static_cast<int>(Le32(packet + 12));
    } else if (packetSize >= 19 && std::memcmp(packet, "OpusHead", 8) == 0) {
        format.encoding = ClipFormat::Encoding::OggOpus;
        format.channels = packet[9];
        format.sampleRate = 48000;
        // Opus positions count the samples a decoder throws away at the start, so these come off
        // the total: a last position of 48312 with a skip of 312 leaves 48000 frames, one second.
        preSkip = Le16(packet + 10);
    } else {
        error = "the Ogg stream is neither Vorbis nor Opus";
        return std::nullopt;
    }
    if (format.channels <= 0 || format.sampleRate <= 0) {
        error = "the Ogg stream header names no usable sample layout";
        return std::nullopt;
    }

    // The last page of the stream carries the position of its final sample. A page is at most
    // 27 + 255 + 255 * 255 bytes, so the last one starts within that distance of the end.
    const uint64_t tailSize = std::min<uint64_t>(fileSize, 27 + 255 + 255 * 255);
    auto tail = ReadBytes(in, fileSize - tailSize, tailSize);
    // Searches backwards so that the first match is the last page. The decrement in the condition
    // makes size - 27 the first position tried, the last at which a page header fits, and 0 is
    // still tried.
    for (size_t at = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; at-- > 0;) {
        if (tail[at] != 'O') continue;
        size_t size = ValidPageSize(tail.data() + at, tail.size() - at);
        // Pages of another stream in the same file carry a different serial number, and their
        // positions say nothing about this one.
        if (size == 0 || Le32(tail.data() + at + 14) != serial) continue;
        uint64_t granule = Le64(tail.data() + at + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        int64_t frames = static_cast<int64_t>(granule) - preSkip;
        format.frames = frames > 0 ? frames : 0;
        return format;
    }
    error = "the Ogg file has no final page with a sample position";
    return std::nullopt;
}

}  // namespace

std::optional<ClipFormat> ReadClipFormat(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    uint64_t fileSize = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        error = "cannot be read";
        return std::nullopt;
    }
    return ReadClipFormat(in, fileSize, error);
}

std::optional<ClipFormat> ReadClipFormat(std::istream& in, uint64_t size, std::string& error) {
    // Twelve bytes reach through the "WAVE" tag at offset 8; an Ogg file is known by its first
    // four.
    auto magic = ReadBytes(in, 0, 12);
    if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
        std::memcmp(magic.data() + 8, "WAVE", 4) == 0) {
        return ReadWav(in, size, error);
    }
    if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return ReadOgg(in, size, error);
    error = "is neither a WAV nor an Ogg file";
    return std::nullopt;
}

}  // namespace engine::audio
