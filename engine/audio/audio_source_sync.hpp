#pragma once
// Per world: the audio sources that exist, brought in step with the output once per frame at the end
// of the frame (mixer volumes changed during the frame reach the device then).

#include <vector>

#include "engine/scene/world.hpp"

namespace engine {

class AudioSource;

class AudioSourceSync : public WorldService {
public:
    explicit AudioSourceSync(World& world);
    ~AudioSourceSync() override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    // Stops every source of the world (the world is leaving its output).
    void StopAll();
    void SyncNow();

private:
    World& world_;
    int hook_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
