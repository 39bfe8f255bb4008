#pragma once
// Nearest-neighbour enlargement by a whole factor: every pixel of the picture becomes a scale x scale
// square of the target. The world pass is drawn at the art's resolution and enlarged this way into the
// frame, so it runs over every frame pixel once per frame.

#include <cstddef>
#include <cstdint>

namespace engine {

// `to` has room for height x scale rows of `toPitch` bytes, each at least width x scale pixels wide.
void RepeatPixels(const uint32_t* from, int width, int height, int scale, uint8_t* to, size_t toPitch);

}  // namespace engine
