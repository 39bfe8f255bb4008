#pragma once
// How to play Level1 from the start panel to its exit: hold right and jump at marked places, collecting
// the flower on the high platforms and the feather. Used to write the committed recording.

#include <vector>

namespace embers::test {

struct RouteJump {
    float atX;  // jump as soon as the player's x reaches this
};

inline const std::vector<RouteJump>& Level1Route() {
    static const std::vector<RouteJump> jumps = {
        {10.4f},   // the step
        {16.4f},   // the first pit
        {33.4f},   // the raised ground
        {38.0f},   // up to the first floating platform
        {43.6f},   // up to the flower
        {81.1f},   // over the first spikes onto a pillar
        {88.3f},   // over the second spikes
        {94.8f},   // over the third spikes
        {112.4f},  // off the first burning bridge onto the stone island
        {134.6f},  // the step to the feather
        {137.0f},  // the feather's first platform
        {140.6f},  // the feather
    };
    return jumps;
}

}  // namespace embers::test
