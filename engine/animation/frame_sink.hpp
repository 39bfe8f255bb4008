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
    // load them then rather than when a frame first shows mid-play.
    virtual void PrepareAnimationFrame(const std::string& /*spritePath*/) {}
};

}  // namespace engine
