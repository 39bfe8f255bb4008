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
};

}  // namespace engine
