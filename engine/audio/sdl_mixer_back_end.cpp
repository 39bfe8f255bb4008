/*
 * Plays clips through SDL_mixer, one mixer channel per voice. Start finds the clip's decoded chunk
 * in a per-file cache, picks an idle channel and records the voice in channelVoices_, whose index
 * is the channel number; later calls look the voice up there. That vector must stay as long as the
 * number of allocated channels. SDL_mixer's state is global to the process, so one instance may
 * exist at a time, and g_open tracks this.
 */
#include "engine/audio/sdl_mixer_back_end.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

constexpr int kInitialChannels = 32;
bool g_open = false;

int ToMixVolume(float gain) {
    // A gain above 1 cannot amplify, as the mixer's scale ends at MIX_MAX_VOLUME (128): 0.5
    // becomes 64, and 1.5 becomes 128.
    float clamped = std::clamp(gain, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackEnd> SdlMixerBackEnd::Open() {
    assert(!g_open && "only one SDL_mixer back end can be open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        log::Warning(std::string("audio: the sound device does not open (") + Mix_GetError() +
                     "); playing silently");
        // Undoes the earlier steps, so a failed attempt leaves audio shut down and a later Open
        // can begin afresh.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have picked another rate or channel count than requested, so the real values
    // are read back; PlayedLength depends on them.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kInitialChannels);
    g_open = true;
    log::Info("audio: playing on " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
              std::to_string(frequency) + " Hz");
    return std::unique_ptr<SdlMixerBackEnd>(new SdlMixerBackEnd(frequency, format, channels));
}

SdlMixerBackEnd::SdlMixerBackEnd(int frequency, uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      outputChannels_(channels),
      channelVoices_(kInitialChannels, 0) {}

SdlMixerBackEnd::~SdlMixerBackEnd() {
    // Channels must fall silent before their chunks are freed, and the chunks go before the device
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

Mix_Chunk* SdlMixerBackEnd::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.File());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.File().string().c_str());
    if (!chunk)
        log::Warning("audio: SDL_mixer cannot decode " + clip.File().string() + ": " + Mix_GetError());
    // A failed load is stored as null too, so a broken file is decoded and warned about once, not
    // at each start.
    chunks_.emplace(clip.File(), chunk);
    return chunk;
}

bool SdlMixerBackEnd::Prepare(const AudioClip& clip) {
    return ChunkFor(clip) != nullptr;
}

int SdlMixerBackEnd::FreeChannel() {
    for (size_t ch = 0; ch < channelVoices_.size(); ++ch) {
        // Asks the mixer rather than channelVoices_, because a released voice has no entry but may
        // still be sounding. A channel that finished by itself may keep its old voice number until
        // Start overwrites it.
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    // With all channels busy the count doubles, and the first new one is returned: 32 busy
    // channels become 64, and channel 32 is used.
    int first = static_cast<int>(channelVoices_.size());
    channelVoices_.resize(channelVoices_.size() * 2, 0);
    Mix_AllocateChannels(static_cast<int>(channelVoices_.size()));
    return first;
}

VoiceId SdlMixerBackEnd::Start(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = FreeChannel();
    // The volume goes first so the start is never heard at the previous voice's level.
    Mix_Volume(channel, ToMixVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::Warning("audio: SDL_mixer cannot play " + clip.File().string() + ": " + Mix_GetError());
        return 0;
    }
    VoiceId voice = NextVoiceId();
    channelVoices_[channel] = voice;
    return voice;
}

int SdlMixerBackEnd::ChannelOf(VoiceId voice) const {
    // 0 marks an unowned channel in the vector, so searching for it would find a channel that
    // belongs to no voice.
    if (voice == 0) return -1;
    auto it = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
    return it == channelVoices_.end() ? -1 : static_cast<int>(it - channelVoices_.begin());
}

void SdlMixerBackEnd::SetGain(VoiceId voice, float gain) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixVolume(gain));
}

void SdlMixerBackEnd::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    // A voice that was released, or whose channel has been reused, is no longer found, so stopping
    // it cannot silence the newer sound.
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoices_[channel] = 0;
}

void SdlMixerBackEnd::Release(VoiceId voice) {
    // Only the ownership is dropped; the channel plays on to its end and then becomes free for
    // reuse.
    if (int channel = ChannelOf(voice); channel >= 0) channelVoices_[channel] = 0;
}

double SdlMixerBackEnd::PlayedLength(const AudioClip& clip) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0.0;
    // Chunks are held in the device's format, so its sample size and channel count apply: 16-bit
    // stereo is 4 bytes per frame, and 352800 bytes at 44100 Hz last 2 seconds.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_;
    return static_cast<double>(chunk->alen) / bytesPerFrame / frequency_;
}

bool SdlMixerBackEnd::IsSounding(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // The second test is needed because a finished channel can still list its voice.
    return channel >= 0 && Mix_Playing(channel);
}

std::vector<VoiceId> SdlMixerBackEnd::SoundingVoices() const {
    std::vector<VoiceId> voices;
    for (size_t ch = 0; ch < channelVoices_.size(); ++ch) {
        if (channelVoices_[ch] != 0 && Mix_Playing(static_cast<int>(ch)))
            voices.push_back(channelVoices_[ch]);
    }
    return voices;
}

int SdlMixerBackEnd::ChannelVolume(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // Passing -1 makes Mix_Volume report the level without changing it.
    return channel >= 0 && Mix_Playing(channel) ? Mix_Volume(channel, -1) : -1;
}

}  // namespace engine::audio
