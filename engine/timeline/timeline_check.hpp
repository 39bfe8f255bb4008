#pragma once
// The level check's part for cut-scenes: what a scene's timelines name that the scene lacks.

namespace engine {

class World;

// For every timeline player of the world, reports (naming the timeline file and the track) each stored
// binding that names no object of the scene, and each camera shot that is not in it.
// Returns the number of problems reported.
int ReportUnresolvedBindings(World& world);

}  // namespace engine
