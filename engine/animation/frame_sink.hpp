#pragma once
// What shows an animator's frames: the sprite renderer (or anything else) on the animator's scene
// object implements it, so the animation module needs no renderer.

#include <string>

namespace engine {

class AnimationFrameSink {
public:
    virtual ~AnimationFrameSink() = default;
    // Called when the frame to show changes, with the frame's sprite resource path.
    virtual void ShowAnimationFrame(const std::string& spritePath) = 0;
    // Called with every frame a controller may show when an animator takes it on, so that the sink can
    // load them then rather than when a frame first shows mid-play. The answer, if not -1, is handed
    // back with the frame when it shows, so that the sink need not look the path up again.
    virtual int PrepareAnimationFrame(const std::string& /*spritePath*/) { return -1; }
    // A frame to show with what PrepareAnimationFrame answered for it (or -1). A sink must still check
    // that the answer is one it gave for this path: the animator may since have met another sink.
    virtual void ShowPreparedAnimationFrame(const std::string& spritePath, int /*prepared*/) {
        ShowAnimationFrame(spritePath);
    }
};

}  // namespace engine
