/*
 * Sets up the surroundings that the audio tests share. The constructor writes the content and
 * installs the silent output before a test can create a source; tests then make sources, advance
 * the world frame by frame, and read the resulting voices through the output pointer. The
 * destructor closes the output again, so nothing carries over to the next test.
 */
#pragma once
// A tiny sound world: a content folder with two clips and a mixer, the silent back end in place, and
// frames of exactly 1/64 s so play positions come out exact.

#include <gtest/gtest.h>

#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/silent_back_end.hpp"
#include "engine/scene/world.hpp"
#include "tests/engine/audio/sound_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {

// A power of two is exact in binary floating point, so sums of frames are too: 16 frames make
// exactly 0.25 s.
inline constexpr float kFrame = 1.0f / 64.0f;

// Master comes first because a group's parent must be listed before the group itself.
inline const char* kMixerJson = R"({
  "kind": "audioMixer",
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "Sound", "parent": "Master"}],
  "exposedParameters": {"MasterVolume": "Master", "MusicVolume": "Music", "SoundVolume": "Sound"}
})";

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        content.Write("Audio/short.wav", WavBytes(Wav(44100, 1, 16, 11025)));  // 0.25 s
        content.Write("Audio/music.wav", WavBytes(Wav(22050, 2, 16, 22050)));  // 1 s
        content.Write("Audio/Mixer.json", kMixerJson);
        auto silent = std::make_unique<engine::audio::SilentBackEnd>();
        // The pointer is taken before the move hands ownership to the audio system. It is valid
        // until the output is closed.
        output = silent.get();
        engine::audio::SetOutput(std::move(silent));
    }
    // Members are destroyed after this body, so sources still in the world go away when the output
    // is already closed.
    ~AudioFixture() override { engine::audio::CloseOutput(); }

    engine::AudioSource* MakeSource(const char* clip, const char* group = nullptr, bool loop = false) {
        auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
        source->clip = engine::AssetRef<engine::AudioClip>(clip);
        // Without a group the source keeps its default output and passes through no mixer.
        if (group) source->output = engine::AudioMixerGroupRef(Mixer(), group);
        source->loop = loop;
        return source;
    }
    std::shared_ptr<const engine::AudioMixer> Mixer() {
        return engine::resources::Load<engine::AudioMixer>("Audio/Mixer");
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    TempContent content;
    engine::audio::SilentBackEnd* output = nullptr;
    engine::World world;
};

}  // namespace embers::test
