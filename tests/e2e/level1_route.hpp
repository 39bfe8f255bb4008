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
        {16.6f},   // the first pit
        {32.4f},   // the raised ground
        {37.2f},   // up to the first floating platform
        {42.7f},   // up to the flower
        {80.3f},   // over the first spikes onto a pillar
        {86.2f},   // over the second spikes
        {92.2f},   // over the third spikes
        {108.6f},  // off the first burning bridge onto the stone island
        {130.6f},  // the step to the feather
        {132.8f},  // the feather's first platform
        {136.5f},  // the feather
    };
    return jumps;
}

}  // namespace embers::test
