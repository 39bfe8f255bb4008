/*
 * Checks how the length and sample layout of a sound are read from the file's own bytes. WAV files
 * are generated in memory with chosen layouts or faults, and Ogg Vorbis files come from an
 * external encoder, so those tests are skipped where it is not installed. Each file is written to
 * a temporary folder and read back, and the result is compared with the layout or with the reason
 * for the refusal. The last test goes through the resource loader, which adds names, extensions
 * and log messages on top.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/clip_format.hpp"
#include "tests/engine/audio/sound_files.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

using engine::audio::ClipFormat;
using engine::audio::ReadClipFormat;

// The expected length is frames divided by sample rate, for example 11025 / 44100 = 0.25 s; the
// layout supplies the rest of the expected values.
struct WavCase {
    const char* label;
    WavLayout layout;
    double seconds;
};

TEST(ClipFormatTest, WavLengthComesFromTheFormatAndDataChunks) {
    // Takes the layout by value and returns the changed copy, so a case can be written as one
    // expression. Chunks of odd size matter because RIFF pads them to an even length: a reader
    // that skips just 7 bytes lands one byte before the next chunk.
    auto withChunks = [](WavLayout layout, std::vector<std::pair<std::string, uint32_t>> chunks) {
        layout.extraChunks = std::move(chunks);
        return layout;
    };
    // Makes the header claim another data size than the file holds. In the last case the claim is
    // far beyond the end of the file, so the length has to come from the 4410 frames that are
    // there: 4410 / 44100 = 0.1 s.
    auto claiming = [](WavLayout layout, uint32_t dataSize) {
        layout.claimedDataSize = dataSize;
        return layout;
    };
    const WavCase cases[] = {
        {"mono 16 bit", Wav(44100, 1, 16, 11025), 0.25},
        {"stereo at 22050", Wav(22050, 2, 16, 22050), 1.0},
        {"24 bit stereo", Wav(48000, 2, 24, 12000), 0.25},
        {"odd-sized chunks before the data", withChunks(Wav(8000, 1, 8, 4000), {{"LIST", 7}, {"junk", 3}}),
         0.5},
        {"data size never filled in", claiming(Wav(44100, 1, 16, 4410), 0xFFFFFFFFu), 0.1},
    };
    TempDir dir;
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto file = dir.Write("clip.wav", WavBytes(c.layout));
        std::string error;
        auto format = ReadClipFormat(file, error);
        // Stops the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(format) << error;
        EXPECT_EQ(format->encoding, ClipFormat::Encoding::Wav);
        EXPECT_EQ(format->sampleRate, c.layout.sampleRate);
        EXPECT_EQ(format->channels, c.layout.channels);
        EXPECT_EQ(format->frames, c.layout.frames);
        EXPECT_DOUBLE_EQ(format->Seconds(), c.seconds);
    }
}

TEST(ClipFormatTest, BrokenFilesAreRefusedWithTheReason) {
    // The length is passed explicitly because the text contains zero bytes, and a plain C string
    // would end at the first one.
    const std::string dataBeforeFormat("RIFF\x10\0\0\0WAVEdata\0\0\0\0", 20);
    // 36 bytes are the 12-byte RIFF header plus a format chunk of 8 bytes of header and 16 of
    // content, so the cut falls right before the data chunk.
    std::string noData = WavBytes(Wav(44100, 1, 16, 0)).substr(0, 36);  // RIFF header and fmt chunk only
    // Each file fails at a different stage: a missing chunk, chunks in the wrong order, a layout
    // with 0 channels, an unknown signature, and an Ogg signature followed by filler in place of a
    // page.
    const std::pair<std::string, const char*> cases[] = {
        {noData, "no data chunk"},
        {dataBeforeFormat, "before its format chunk"},
        {WavBytes(Wav(44100, 0, 16, 100)), "no usable sample layout"},
        {"ID3\x03 an mp3 file", "neither a WAV nor an Ogg"},
        {std::string("OggS\0\x02", 6) + std::string(40, 'x'), "first Ogg page is broken"},
    };
    TempDir dir;
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        // The name ends in .wav for the Ogg case too, so the kind of file has to be recognised
        // from its content.
        auto file = dir.Write("broken.wav", bytes);
        std::string error;
        EXPECT_FALSE(ReadClipFormat(file, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(ClipFormatTest, OggVorbisLengthIsTheSamplePositionOfTheLastPage) {
    struct OggCase {
        int sampleRate;
        int channels;
        int64_t frames;
    };
    // The counts are compared exactly. Vorbis encodes in blocks, and the position in the last page
    // tells where the sound ends inside the final block.
    const OggCase cases[] = {{22050, 1, 11025}, {44100, 2, 55125}, {48000, 1, 100000}};
    TempDir dir;
    for (const OggCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sampleRate) + " Hz, " + std::to_string(c.channels) + " channel(s)");
        auto file = dir.Path() / "clip.ogg";
        if (!WriteOggVorbis(file, c.sampleRate, c.channels, c.frames))
            GTEST_SKIP() << "oggenc is not installed";
        std::string error;
        auto format = ReadClipFormat(file, error);
        ASSERT_TRUE(format) << error;
        EXPECT_EQ(format->encoding, ClipFormat::Encoding::OggVorbis);
        EXPECT_EQ(format->sampleRate, c.sampleRate);
        EXPECT_EQ(format->channels, c.channels);
        EXPECT_EQ(format->frames, c.frames);
    }
}

TEST(ClipFormatTest, AnOggPageWithABadChecksumIsNotTakenForTheLastPage) {
    TempDir dir;
    auto file = dir.Path() / "clip.ogg";
    // Long enough for several pages, so an earlier page is left to fall back on.
    if (!WriteOggVorbis(file, 44100, 1, 441000)) GTEST_SKIP() << "oggenc is not installed";
    std::string error;
    // Read before the damage is done, as the reference for the comparison at the end.
    auto intact = ReadClipFormat(file, error);
    ASSERT_TRUE(intact) << error;

    // One flipped bit in the audio of the final page: its header still names the full length.
    auto size = std::filesystem::file_size(file);
    // Opening for both reading and writing keeps the existing content; opening for writing alone
    // would empty the file.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(static_cast<std::streamoff>(size - 10));
    char byte = 0;
    io.read(&byte, 1);
    // Flips the lowest bit, so the byte is certain to differ from before whatever its value was.
    byte ^= 0x01;
    // Reading has moved the position on by one byte, and a file stream needs a seek between
    // reading and writing, so the position is set again.
    io.seekp(static_cast<std::streamoff>(size - 10));
    io.write(&byte, 1);
    // Closing flushes the changed byte to disk before the file is read again.
    io.close();

    auto damaged = ReadClipFormat(file, error);
    ASSERT_TRUE(damaged) << error;
    // The damaged page must be passed over in favour of an earlier one: the length gets shorter
    // but does not drop to zero, and the file is still accepted.
    EXPECT_LT(damaged->frames, intact->frames);
    EXPECT_GT(damaged->frames, 0);
}

TEST(ClipFormatTest, ClipsLoadByResourcePathWithTheirNameAndLength) {
    TempContent content;
    content.Write("Audio/Sounds/jump.wav", WavBytes(Wav(44100, 1, 16, 22050)));
    // Four bytes are enough to look like the start of a WAV file but hold no chunk.
    content.Write("Audio/Sounds/broken.wav", "RIFF");
    LogCapture log;

    auto jump = engine::resources::Load<engine::AudioClip>("Audio/Sounds/jump");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->Name(), "jump");
    EXPECT_DOUBLE_EQ(jump->Length(), 0.5);
    // The extension may be given or left out, and the clip's name comes without it in both cases.
    EXPECT_EQ(engine::resources::Load<engine::AudioClip>("Audio/Sounds/jump.wav")->Name(), "jump");

    EXPECT_FALSE(engine::resources::Load<engine::AudioClip>("Audio/Sounds/missing"));
    EXPECT_TRUE(log.Lines().empty());  // a plain miss is for the caller to report

    // Comes after the check for an empty log, because unlike a missing file a broken one is
    // reported by the loader itself, in a single message with file and reason.
    EXPECT_FALSE(engine::resources::Load<engine::AudioClip>("Audio/Sounds/broken"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("broken.wav"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("not a playable sound"), std::string::npos);
}

}  // namespace
}  // namespace embers::test
