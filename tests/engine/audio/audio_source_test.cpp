/*
 * Drives audio sources frame by frame and checks them from two sides: what a source answers about
 * its playback and gain, and which voices the output holds. Sixteen steps make a quarter of a
 * second, so one step is 1/64 s and expected times are step counts over 64. Play and Stop change
 * the voices at once, while a changed volume or group reaches a voice's gain at the end of a step.
 * The remaining tests cover mixer parameters, groups named in scene descriptions, and the warnings
 * for faulty content or use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/object_builder.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/audio/audio_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlayRestartsButAPlayGuardedByIsPlayingLeavesTheSourceAtItsPosition) {
    auto* source = MakeSource("Audio/music");
    Step(1);
    source->Play();
    ASSERT_EQ(output->Voices().size(), 1u);
    // The key identifies the voice: finding the same one later means playback went on, a different
    // one means it was started anew.
    const auto firstVoice = output->Voices().begin()->first;
    Step(16);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.25f);

    // The don't-restart mode of the game's sound calls.
    if (!source->IsPlaying()) source->Play();
    Step(16);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.5f);
    ASSERT_EQ(output->Voices().size(), 1u);
    EXPECT_EQ(output->Voices().begin()->first, firstVoice);

    // Without the guard, Play goes back to the start and replaces the old voice, so the count
    // stays at one while the key changes.
    source->Play();
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    ASSERT_EQ(output->Voices().size(), 1u);
    EXPECT_NE(output->Voices().begin()->first, firstVoice);
    Step(16);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.25f);
}

TEST_F(AudioSourceTest, AOneShotEndsWhenItsLengthHasPassedWhileALoopGoesRound) {
    auto* oneShot = MakeSource("Audio/short");
    auto* looped = MakeSource("Audio/short", nullptr, true);
    Step(1);
    oneShot->Play();
    looped->Play();
    Step(15);  // 15/64 s of a 16/64 s clip
    EXPECT_TRUE(oneShot->IsPlaying());
    EXPECT_FLOAT_EQ(oneShot->PlaybackTime(), 15.0f / 64.0f);

    // The sixteenth step lands exactly on the clip's length. The one-shot ends there and its time
    // reads 0; the loop also reads 0, but because it has wrapped and plays on.
    Step(1);
    EXPECT_FALSE(oneShot->IsPlaying());
    EXPECT_FLOAT_EQ(oneShot->PlaybackTime(), 0.0f);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_FLOAT_EQ(looped->PlaybackTime(), 0.0f);
    ASSERT_EQ(output->Voices().size(), 1u);  // the ended one-shot has let go of its voice
    EXPECT_TRUE(output->Voices().begin()->second.loop);

    // Twenty more steps are one full round of 16 plus 4, hence 4/64 s.
    Step(20);
    EXPECT_FLOAT_EQ(looped->PlaybackTime(), 4.0f / 64.0f);
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_TRUE(output->Voices().empty());
    looped->Stop();  // stopping a silent source is harmless
}

TEST_F(AudioSourceTest, ASourceThatFellQuietIsKeptInStepAgainOnceItPlays) {
    auto* sound = MakeSource("Audio/short", "Sound");
    Step(1);
    sound->Play();
    // Twenty steps outlast the 16-step clip, so the source has gone silent by itself before it is
    // played again.
    Step(20);
    ASSERT_TRUE(output->Voices().empty());
    sound->Play();
    // About -6.02 dB halves the amplitude, which gives the gain of 0.5 expected after the next
    // step.
    Mixer()->SetFloat("SoundVolume", -6.0206f);
    Step(1);
    ASSERT_EQ(output->Voices().size(), 1u);
    EXPECT_NEAR(output->Voices().begin()->second.gain, 0.5f, 1e-4) << "a volume change reaches it";
    // With the step above this makes 17, one past the clip's end.
    Step(16);
    EXPECT_TRUE(output->Voices().empty()) << "its end is noticed";
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeWhateverTheTimeFactor) {
    // The factor 0 stops scaled time altogether, yet eight steps must still advance playback by
    // 8/64 = 0.125 s.
    for (float factor : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(factor);
        auto* source = MakeSource("Audio/music");
        engine::Time::SetTimeScale(factor);
        source->Play();
        Step(8);
        EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.125f);
        // Removes this round's source so that it does not play on into the next one.
        world.Destroy(&source->Owner());
    }
    // The time scale is global, so leaving it at 0 would carry over into later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, GroupDecibelsAddUpTheChainAndScaleTheSourceVolume) {
    // Inputs first, then the expected gains. The volume is applied to the music source alone, and
    // the sound source follows only the master level, because its own group stays at 0 dB.
    struct Case {
        float masterDb, musicDb, volume;
        float musicGain, soundGain;
    };
    const float half = -6.0206f;  // 20 log10(0.5)
    // Decibels add along the chain and the source volume multiplies the result. In the third row
    // the music gets 0.5 x 0.5 x 0.5 = 0.125, the sound only the master's 0.5.
    const Case cases[] = {
        {0, 0, 1, 1, 1},
        {0, half, 1, 0.5f, 1},
        {half, half, 0.5f, 0.125f, 0.5f},
        {0, 6.0206f, 0.5f, 1, 1},  // a gain above 0 dB lifts a quiet source
        {-80, 0, 1, 0, 0},
        {0, -80, 1, 0, 1},
        {-40, -40, 1, 0, 0.01f},  // together down to -80 dB: silence
    };
    auto* music = MakeSource("Audio/music", "Music", true);
    auto* sound = MakeSource("Audio/music", "Sound", true);
    music->Play();
    sound->Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.masterDb) + " dB / " + std::to_string(c.musicDb) + " dB x " +
                     std::to_string(c.volume));
        Mixer()->SetFloat("MasterVolume", c.masterDb);
        Mixer()->SetFloat("MusicVolume", c.musicDb);
        music->volume = c.volume;
        // OutputGain reflects the new settings before any step; the voices are compared only after
        // one.
        EXPECT_NEAR(music->OutputGain(), c.musicGain, 1e-4);
        EXPECT_NEAR(sound->OutputGain(), c.soundGain, 1e-4);
        Step(1);  // the end of the frame brings the output in step
        ASSERT_EQ(output->Voices().size(), 2u);
        // The music source was played first, and these two checks rely on its voice coming first
        // in the container.
        EXPECT_NEAR(output->Voices().begin()->second.gain, c.musicGain, 1e-4);
        EXPECT_NEAR(std::next(output->Voices().begin())->second.gain, c.soundGain, 1e-4);
    }
    // Routed to the silent music group, the sound falls silent at the end of the frame.
    sound->output = music->output;
    // The last case left the sound at 0.01, so the exact zero below can come only from the new
    // route.
    Step(1);
    EXPECT_EQ(std::next(output->Voices().begin())->second.gain, 0.0f);
}

TEST_F(AudioSourceTest, MixerParametersAnswerWhatWasSetAndUnknownOnesWarn) {
    auto mixer = Mixer();
    ASSERT_TRUE(mixer);
    // An exposed parameter starts at 0 dB, which is a value and differs from the empty answer for
    // an unknown name.
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), 0.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -12.5f));
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -12.5f);
    EXPECT_EQ(Mixer()->GetFloat("MusicVolume"), -12.5f);  // one mixer for everyone who loads it

    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Drums", 0));
    EXPECT_FALSE(mixer->GetFloat("Drums"));
    // Two calls missed the same name, but only the first may report it.
    EXPECT_EQ(log.Count("no exposed parameter \"Drums\""), 1);
}

TEST_F(AudioSourceTest, BadMixerEntriesAreReportedAndLeftOut) {
    // Four entries are faulty: "Sound" names a parent that is listed only after it, the second
    // "Master" is a duplicate, one group has no name, and "SoundVolume" points at the "Sound"
    // group that was just left out. That leaves one group, the first "Master", and its parameter.
    content.Write("Audio/Bad.json", R"({"kind": "audioMixer",
        "groups": [{"name": "Sound", "parent": "Master"}, {"name": "Master"}, {"name": "Master"}, {"volume": 3}],
        "exposedParameters": {"SoundVolume": "Sound", "MasterVolume": "Master"}})");
    LogCapture log;
    auto mixer = engine::resources::Load<engine::AudioMixer>("Audio/Bad");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(log.Count("Audio/Bad"), 4) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count("not a group listed before it"), 1);
    EXPECT_EQ(log.Count("used twice"), 1);
    EXPECT_EQ(log.Count("needs a name"), 1);
    EXPECT_EQ(log.Count("names no group"), 1);
    ASSERT_EQ(mixer->Groups().size(), 1u);
    EXPECT_TRUE(mixer->GetFloat("MasterVolume"));
}

TEST_F(AudioSourceTest, SceneDescriptionsDeclareSourcesAndNameTheirGroup) {
    // Descriptions refer to component types by name, so the type must be registered before the
    // objects are built.
    engine::TypeRegistry::Instance().Register<engine::AudioSource>("AudioSource");
    Mixer()->SetFloat("SoundVolume", -6.0206f);
    LogCapture log;
    auto objects = engine::BuildObjects(world, nlohmann::json::parse(R"([
        {"name": "music", "components": [{"type": "AudioSource", "clip": "Audio/music",
          "output": "Audio/Mixer#Sound", "volume": 0.5, "loop": true, "playOnAwake": true}]},
        {"name": "typo", "components": [{"type": "AudioSource", "clip": "Audio/shrot", "output": "Audio/Mixer#Drums"}]}
    ])"),
                                        "fixture.scene");
    ASSERT_EQ(objects.size(), 2u);
    auto* music = objects[0]->GetComponent<engine::AudioSource>();
    // No step has run yet, so playOnAwake must take effect while the objects are being built.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->output.GroupName(), "Sound");
    EXPECT_EQ(music->output.Text(), "Audio/Mixer#Sound");
    // The group's halved level times the volume of 0.5.
    EXPECT_NEAR(music->OutputGain(), 0.25f, 1e-4);

    // Both reports come from the second object: its clip is misspelt and its group does not exist.
    EXPECT_EQ(log.Count("fixture.scene"), 2) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count("field 'clip': missing asset \"Audio/shrot\""), 1);
    EXPECT_EQ(log.Count("field 'output': the mixer \"Audio/Mixer\" has no group \"Drums\""), 1);
    auto* typo = objects[1]->GetComponent<engine::AudioSource>();
    // The rejected reference stays empty, and a source without a group plays at its own volume,
    // here 1.
    EXPECT_FALSE(typo->output);
    EXPECT_FLOAT_EQ(typo->OutputGain(), 1.0f);
}

TEST_F(AudioSourceTest, ASourceSwitchedOffOrDestroyedFallsSilent) {
    auto* first = MakeSource("Audio/music", nullptr, true);
    auto* second = MakeSource("Audio/music", nullptr, true);
    first->Play();
    second->Play();
    ASSERT_EQ(output->Voices().size(), 2u);

    // Switching the object off releases its voice without waiting for a step; the other source
    // keeps its own.
    first->Owner().SetActive(false);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(output->Voices().size(), 1u);

    LogCapture log;
    // Both attempts are refused, but the warning is given once.
    first->Play();
    first->Play();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(log.Count("switched off"), 1);

    // The voice is checked after a step, by which time the destruction must have released it.
    world.Destroy(&second->Owner());
    Step(1);
    EXPECT_TRUE(output->Voices().empty());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipWarnsOnceAndPlaysNothing) {
    // Built by hand, since this source must have no clip.
    auto* source = world.CreateObject("mute")->AddComponent<engine::AudioSource>();
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count("\"mute\" has no clip"), 1);
    EXPECT_TRUE(output->Voices().empty());
}

}  // namespace
}  // namespace embers::test
