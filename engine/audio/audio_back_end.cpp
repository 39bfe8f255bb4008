/*
 * Hands out voice ids from one atomic counter that starts at 1, so 0 is never the first id.
 */
#include "engine/audio/audio_back_end.hpp"

#include <atomic>

namespace engine::audio {

VoiceId NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next++;
}

}  // namespace engine::audio
