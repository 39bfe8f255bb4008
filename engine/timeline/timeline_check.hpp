#pragma once
// The level check's part for cut-scenes: what a timeline names that the scene playing it lacks. The
// components that hold a timeline in level data run it from their TypeBuilder::Check.

namespace engine {

class Component;
class LevelCheck;
class TimelineAsset;

// Reports, as problems of `holder` naming the timeline file and the track, each stored binding that
// names no object of the scene and each camera shot that is not in it. What a field track drives below
// its bound object is not looked for: it may be put there while the game runs (a bubble under the
// canvas).
void CheckTimelineAgainstScene(const TimelineAsset& asset, const Component& holder, LevelCheck& check);

}  // namespace engine
