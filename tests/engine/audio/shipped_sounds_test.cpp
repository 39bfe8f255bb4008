// The sounds and the mixer the game ships, as the audio module reads them.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/audio/sdl_mixer_back_end.hpp"
#include "engine/resources/load_report.hpp"

namespace embers::test {
namespace {

class ShippedSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("EMBERS_CONTENT_DIR");
        if (!root) GTEST_SKIP() << "EMBERS_CONTENT_DIR is not set";
        // Stored only after the skip above. TearDown also runs for a skipped test, and the path
        // still being empty tells it that there is nothing to restore.
        previousRoot_ = engine::resources::ContentRoot();
        engine::resources::SetContentRoot(root);
        for (const char* extension : {".wav", ".ogg"}) {
            for (const std::string& path : engine::resources::List("Audio", extension))
                clips_.push_back(path);
        }
    }
    void TearDown() override {
        if (!previousRoot_.empty()) engine::resources::SetContentRoot(previousRoot_);
    }
    std::filesystem::path previousRoot_;
    std::vector<std::string> clips_;
};

TEST_F(ShippedSoundsTest, EverySoundTheGameNamesLoadsAndTheMixerExposesBothVolumes) {
    const char* named[] = {"Music/startscene",     "Music/scene1",
                           "Music/scene2",         "Music/scene3",
                           "Music/scene4",         "Sounds/walk",
                           "Sounds/jump",          "Sounds/grounded",
                           "Sounds/dead",          "Sounds/finalbulletshot",
                           "Sounds/updownmachine", "Sounds/springboard"};
    engine::LoadReport report;
    // Opened before the first load, so that problems noted by any load below end up in the report,
    // which must be empty at the end.
    engine::ScopedLoadReport scope(report);
    for (const char* name : named) {
        SCOPED_TRACE(name);
        auto clip = engine::resources::Load<engine::AudioClip>(std::string("Audio/") + name);
        ASSERT_TRUE(clip);
        // Any real sound is longer than this; the bound catches files that load but hold next to
        // nothing.
        EXPECT_GT(clip->Length(), 0.05);
    }
    auto mixer = engine::resources::Load<engine::AudioMixer>("Audio/Mixer");
    ASSERT_TRUE(mixer);
    // Checks that the parameter exists, not its level: a volume of 0 dB passes too.
    EXPECT_TRUE(mixer->GetFloat("MusicVolume"));
    EXPECT_TRUE(mixer->GetFloat("SoundVolume"));
    EXPECT_GE(mixer->FindGroup("Music"), 0);
    EXPECT_GE(mixer->FindGroup("Sound"), 0);
    EXPECT_TRUE(report.Empty()) << ::testing::PrintToString(report.Problems());
}

TEST_F(ShippedSoundsTest, TheDeviceDecodesEachToTheLengthItsHeadersGive) {
    // The final 0 keeps a driver that is already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Closes whatever output is in use before this test opens a device of its own.
    engine::audio::CloseOutput();
    auto device = engine::audio::SdlMixerBackEnd::Open();
    if (!device) GTEST_SKIP() << "SDL_mixer opens no device here";
    // With no paths the loop below would pass without checking anything.
    ASSERT_FALSE(clips_.empty());
    for (const std::string& path : clips_) {
        SCOPED_TRACE(path);
        auto clip = engine::resources::Load<engine::AudioClip>(path);
        ASSERT_TRUE(clip);
        // Allows two samples at the device rate for resampling, about 0.045 ms at 44100 Hz.
        EXPECT_NEAR(device->PlayedLength(*clip), clip->Length(), 2.0 / device->Frequency());
    }
}

}  // namespace
}  // namespace embers::test
