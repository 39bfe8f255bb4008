/*
 * Checks the sound manager through its static functions: finding sources by name, starting and
 * stopping them, warning about names it lacks, and turning volumes into mixer decibels. Most tests
 * boot to the start panel, which brings up the shipped manager, and then look at the audio
 * sources, the mixer or the log. Because the functions are static, the tests also cover what
 * happens with no manager, with a second one, and with one that replaces a destroyed one. Warnings
 * are counted exactly, since game code may ask for the same sound every frame.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/game_state.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/ui/setting_panel.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {
namespace {

using Tavrin::AudioManager;
using AudioManagerTest = FlowTest;

// An unknown parameter gives NAN, which fails every comparison made with it, so a misspelt name
// cannot pass as a volume of 0. The tests count on Load handing out the mixer that the game itself
// changes.
float Parameter(const char* name) {
    return engine::resources::Load<engine::AudioMixer>("Audio/Mixer")->GetFloat(name).value_or(NAN);
}

TEST_F(AudioManagerTest, EveryNamedSoundHasASourceAndTheSceneMusicLoops) {
    BootToStartPanel();
    for (const char* name : {"startscene", "scene1", "scene2", "scene3", "scene4", "walk", "jump", "grounded",
                             "dead", "finalbulletshot", "updownmachine", "springboard"}) {
        EXPECT_NE(AudioManager::GetAudioSourceFromDict(name), nullptr) << name;
    }
    // Music must loop and go to the "Music" group while effects go to "Sound"; otherwise the two
    // volume settings would not act on them separately.
    for (const char* music : {"startscene", "scene1", "scene2", "scene3", "scene4"}) {
        auto* source = AudioManager::GetAudioSourceFromDict(music);
        EXPECT_TRUE(source->loop) << music;
        EXPECT_EQ(source->output.GroupName(), "Music") << music;
    }
    EXPECT_EQ(AudioManager::GetAudioSourceFromDict("jump")->output.GroupName(), "Sound");
}

TEST_F(AudioManagerTest, PlayWithWaitKeepsAPlayingSoundAndPlainPlayRestartsIt) {
    BootToStartPanel();
    AudioManager::PlayAudio("walk", false);
    game.Frames(30);  // 0.25 s
    auto* walk = AudioManager::GetAudioSourceFromDict("walk");
    float before = walk->PlaybackTime();
    EXPECT_GT(before, 0.2f);
    // The second argument decides: true leaves a sound that is already playing alone, false starts
    // it from the beginning. No frame runs in between, so the playback time must be exactly the
    // same.
    AudioManager::PlayAudio("walk", true);
    EXPECT_FLOAT_EQ(walk->PlaybackTime(), before);
    AudioManager::PlayAudio("walk", false);
    EXPECT_LT(walk->PlaybackTime(), 0.01f);
    AudioManager::StopAudio("jump");  // not playing: harmless
    EXPECT_FALSE(AudioManager::GetAudioSourcePlayingState("jump"));
}

TEST_F(AudioManagerTest, UnknownNamesWarnWithTheirOwnTextsOncePerName) {
    BootToStartPanel();
    LogCapture log;
    // Asks for the missing name in four ways, three times over. Each of the two texts may still
    // appear only once, and "nada" afterwards shows that the limit is kept per name.
    for (int frame = 0; frame < 3; ++frame) {
        AudioManager::PlayAudio("nope", false);
        AudioManager::StopAudio("nope");
        EXPECT_FALSE(AudioManager::GetAudioSourcePlayingState("nope"));
        EXPECT_EQ(AudioManager::GetAudioSourceFromDict("nope"), nullptr);
    }
    AudioManager::PlayAudio("nada", false);
    EXPECT_EQ(log.Count("名为nope的音频不存在"), 1);
    EXPECT_EQ(log.Count("未找到名称为nope的声音资源"), 1);
    EXPECT_EQ(log.Count("名为nada的音频不存在"), 1);
}

// The jump sound is asked for at every ground check: a broken file must not warn every frame.
TEST(AudioManagerWithABrokenSound, WarnsOnceWhileTheLevelPlays) {
    // Declared before the game so that it is destroyed after it: the files stay in place for as
    // long as the game may read them.
    TempDir broken;
    broken.Write("Audio/Sounds/jump.wav", "not a sound at all");
    OverlayContent content({GameWorld::ShippedContent(), broken.Path()});
    // Has to exist before Boot, or a message logged while the sounds are loaded would not be
    // counted.
    LogCapture log;
    GameWorld game(content.Path());
    game.Boot();
    ASSERT_TRUE(game.FramesUntil([&] { return game.World().Find("StartPanel") != nullptr; }));
    game.Command("click StartButton");
    ASSERT_TRUE(game.FramesUntil([&] { return game.World().Find("Player") != nullptr; }));
    // Four jumps a second apart give about 480 frames of ground checks, so a warning repeated per
    // frame or per jump would show up in the counts.
    for (int jump = 0; jump < 4; ++jump) {
        game.Command("jump");
        game.Frames(120);
    }
    EXPECT_EQ(log.Count("jump.wav: audio: not a playable sound"), 1);
    EXPECT_EQ(log.Count("未找到名称为jump的声音资源"), 1) << "the ground check asks every frame";
    EXPECT_EQ(log.Count("名为jump的音频不存在"), 1) << "every jump asks";
}

TEST_F(AudioManagerTest, VolumesMapToDecibelsAndTheSettingsSlidersApplyThemAtOnce) {
    struct Case {
        float linear;
        float decibels;
    };
    // The rule is 20 * log10(volume): 0.1 gives -20. Zero and negative values, which have no
    // logarithm, give the floor of -80, while values above 1 are not cut off, so 2 gives about
    // +6.02.
    for (Case c :
         {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{0, -80}, Case{-1, -80}, Case{2, 6.0206f}}) {
        EXPECT_NEAR(AudioManager::Remap01ToDB(c.linear), c.decibels, 1e-3) << c.linear;
    }
    BootToStartPanel();
    EXPECT_NEAR(Parameter("MusicVolume"), 20 * std::log10(0.8f), 1e-3) << "the defaults apply at start";
    EXPECT_NEAR(Parameter("SoundVolume"), 20 * std::log10(0.5f), 1e-3);

    Panels().Push(std::make_unique<SettingPanel>());
    engine::SceneObject* view = Find("SettingPanel");
    auto slider = [&](const char* name) {
        return Tavrin::Extend::ObjectExtentionMethod::FindChildGameObject(*view, name)
            ->GetComponent<engine::Slider>();
    };
    EXPECT_FLOAT_EQ(slider("MusicVolumeSlider")->Value(), 0.8f) << "the panel shows the model's values";
    EXPECT_FLOAT_EQ(slider("SoundVolumeSlider")->Value(), 0.5f);
    // Moving a slider must reach both the model and the mixer at once; no frame runs before the
    // checks.
    slider("MusicVolumeSlider")->SetValue(0.3f);
    slider("SoundVolumeSlider")->SetValue(0.0f);
    auto* state = GameRootArchitecture::Interface().GetModel<GameState>();
    EXPECT_FLOAT_EQ(state->GetMusicVolume(), 0.3f);
    EXPECT_NEAR(Parameter("MusicVolume"), 20 * std::log10(0.3f), 1e-3);
    EXPECT_FLOAT_EQ(Parameter("SoundVolume"), -80);

    // The model changes while the panel is closed, so 0.6 can only appear on the slider if showing
    // the panel reads the model again.
    Panels().Pop();
    state->SetMusicVolume(0.6f);
    Panels().Push(std::make_unique<SettingPanel>());
    EXPECT_FLOAT_EQ(slider("MusicVolumeSlider")->Value(), 0.6f) << "every show reads the model again";
}

// The second manager lists only the jump sound. That "startscene" still plays afterwards shows the
// calls are answered by the first one.
TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsWorking) {
    BootToStartPanel();
    auto objects = engine::BuildObjects(game.World(), nlohmann::json::parse(R"([{"name": "Second",
        "components": [{"type": "AudioManager", "sounds": [{"clip": "Audio/Sounds/jump"}]}]}])"),
                                        "second.json");
    // Asked before any frame runs, so the second manager must remove its object while it is being
    // built.
    EXPECT_FALSE(objects.front()->IsAlive());
    AudioManager::PlayAudio("startscene", false);
    EXPECT_TRUE(AudioManager::GetAudioSourcePlayingState("startscene"));
}

TEST_F(AudioManagerTest, ASoundKeyReachesTheSourceItsNameWouldAlsoAfterTheManagerIsReplaced) {
    BootToStartPanel();
    LogCapture log;
    // Both keys are made once and reused to the end, so "walk" has to find its source again after
    // the manager changes instead of holding on to the first one.
    Tavrin::SoundKey walk{"walk"};
    Tavrin::SoundKey nope{"nope"};
    engine::AudioSource* first = AudioManager::GetAudioSourceFromDict("walk");
    AudioManager::PlayAudio(walk, false);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(AudioManager::GetAudioSourcePlayingState(walk));
    AudioManager::StopAudio(walk);
    EXPECT_FALSE(first->IsPlaying());
    for (int i = 0; i < 3; ++i)
        AudioManager::PlayAudio(nope, false);
    EXPECT_EQ(log.Count("名为nope的音频不存在"), 1);

    // Its sources outlive it.
    game.World().Destroy(first->Owner().Parent()->GetComponent<AudioManager>());
    AudioManager::PlayAudio(walk, false);
    EXPECT_FALSE(AudioManager::GetAudioSourcePlayingState(walk));
    EXPECT_EQ(log.Count("音频管理器还不存在"), 1);

    game.Frames(1);
    engine::BuildObjects(game.World(), nlohmann::json::parse(R"([{"name": "Replacement",
        "components": [{"type": "AudioManager", "sounds": [{"clip": "Audio/Sounds/walk"}]}]}])"),
                         "replacement.json");
    game.Frames(1);
    engine::AudioSource* second = AudioManager::GetAudioSourceFromDict("walk");
    ASSERT_NE(second, nullptr);
    // The old source still exists, so a different address really means a new source and not reused
    // memory.
    ASSERT_NE(second, first);
    AudioManager::PlayAudio(walk, false);
    EXPECT_TRUE(second->IsPlaying());
    // The old source must stay silent: the key now leads to the replacement's.
    EXPECT_FALSE(first->IsPlaying());
}

// A bare world without the game's start-up, so no manager ever registers. All three calls return
// normally and share one warning.
TEST(AudioManagerWithoutManager, OperationsOnlyWarn) {
    engine::World world;
    LogCapture log;
    AudioManager::PlayAudio("jump", false);
    AudioManager::StopAudio("jump");
    EXPECT_FALSE(AudioManager::GetAudioSourcePlayingState("jump"));
    EXPECT_EQ(log.Count("音频管理器还不存在"), 1) << "once, however often sounds are asked for";
}

}  // namespace
}  // namespace embers::test
