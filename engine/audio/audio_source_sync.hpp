#pragma once
// Per world: the audio sources that exist. Those that play (or have a clip still to prepare) are
// brought in step with the output once per frame at the end of the frame (mixer volumes changed during
// the frame reach the device then); a quiet source with its clip prepared has nothing to bring in step,
// and is left alone until it plays or is switched on again.

#include <vector>

#include "engine/scene/world.hpp"

namespace engine {

class AudioSource;

class AudioSourceSync : public WorldService {
public:
    explicit AudioSourceSync(World& world);
    ~AudioSourceSync() override;

    // Registers a source and attends to it.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    // Syncs the source every frame again, until it is quiet with its clip prepared.
    void Attend(AudioSource& source);
    // Stops every source of the world (the world is leaving its output).
    void StopAll();
    void SyncNow();

private:
    World& world_;
    int hook_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioSource*> attended_;  // those of sources_ synced every frame, in the order attended to
};

}  // namespace engine
