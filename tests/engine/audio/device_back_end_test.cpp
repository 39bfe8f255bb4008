// The device back end against the silent one. SDL's dummy driver (which the test environment selects)
// stands in for a sound card; a machine where even that does not open skips these tests.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sdl_mixer_back_end.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

namespace embers::test {
namespace {

class DeviceBackEndTest : public AudioFixture {
protected:
    void SetUp() override {
        // Never a real sound card from a test, also when run by hand.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::audio::CloseOutput();
        device_ = engine::audio::SdlMixerBackEnd::Open().release();
        if (!device_) GTEST_SKIP() << "SDL_mixer opens no device here";
    }
    void TearDown() override {
        if (installed_) {
            engine::audio::CloseOutput();  // owns and closes the device
        } else {
            delete device_;
        }
    }
    void Install() {
        engine::audio::SetOutput(std::unique_ptr<engine::audio::AudioBackEnd>(device_));
        installed_ = true;
    }
    engine::audio::SdlMixerBackEnd* device_ = nullptr;
    bool installed_ = false;
};

TEST_F(DeviceBackEndTest, DecodedLengthsAgreeWithTheHeaderLengths) {
    content.Write("Audio/cd.wav", WavBytes(Wav(44100, 2, 16, 66150)));
    content.Write("Audio/odd.wav", WavBytes(Wav(48000, 1, 16, 12345)));
    std::vector<std::string> clips = {"Audio/short", "Audio/music", "Audio/cd", "Audio/odd"};
    if (WriteOggVorbis(content.Path() / "Audio/theme.ogg", 44100, 2, 70000)) clips.push_back("Audio/theme");
    engine::audio::SilentBackEnd silent;
    for (const std::string& path : clips) {
        SCOPED_TRACE(path);
        auto clip = engine::resources::Load<engine::AudioClip>(path);
        ASSERT_TRUE(clip);
        ASSERT_TRUE(device_->Prepare(*clip));
        EXPECT_DOUBLE_EQ(silent.PlayedLength(*clip), clip->Length());
        // Resampling to the device rate may round by a sample or so.
        EXPECT_NEAR(device_->PlayedLength(*clip), clip->Length(), 2.0 / device_->Frequency());
    }
}

TEST_F(DeviceBackEndTest, BothBackEndsGiveTheSameAnswersAboutPlayback) {
    // The same scenario through each back end; every frame's answers are recorded.
    auto run = [&](bool onDevice) {
        if (onDevice) Install();
        engine::World scenarioWorld;
        auto* object = scenarioWorld.CreateObject("speaker");
        auto* oneShot = object->AddComponent<engine::AudioSource>();
        oneShot->clip = engine::AssetRef<engine::AudioClip>("Audio/short");
        auto* looped = object->AddComponent<engine::AudioSource>();
        looped->clip = engine::AssetRef<engine::AudioClip>("Audio/music");
        looped->loop = true;
        std::vector<std::pair<bool, float>> answers;
        for (int frame = 0; frame < 100; ++frame) {
            if (frame == 2) oneShot->Play();
            if (frame == 5) looped->Play();
            if (frame == 10 && !oneShot->IsPlaying()) oneShot->Play();
            if (frame == 90) looped->Stop();
            scenarioWorld.Step(kFrame);
            answers.emplace_back(oneShot->IsPlaying(), oneShot->PlaybackTime());
            answers.emplace_back(looped->IsPlaying(), looped->PlaybackTime());
        }
        return answers;
    };
    auto silent = run(false);
    auto device = run(true);
    EXPECT_EQ(silent, device);
}

TEST_F(DeviceBackEndTest, TheDeviceChannelFollowsPlayStopAndTheMixer) {
    Install();
    auto* source = MakeSource("Audio/music", "Music", true);
    source->Play();
    ASSERT_EQ(device_->SoundingVoices().size(), 1u);
    const auto voice = device_->SoundingVoices().front();
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(device_->ChannelVolume(voice), 128);

    Mixer()->SetFloat("MusicVolume", -6.0206f);
    EXPECT_EQ(device_->ChannelVolume(voice), 128);  // not before the end of the frame
    Step(1);
    EXPECT_EQ(device_->ChannelVolume(voice), 64);

    source->Stop();
    EXPECT_FALSE(device_->IsSounding(voice));
}

}  // namespace
}  // namespace embers::test
