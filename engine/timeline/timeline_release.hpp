#pragma once
// What a component that a field track drives may implement to learn that the timeline let go of it
// (the player stopped or reached its end): a speech bubble typed out by a cut-scene closes then.

namespace engine {

class TimelineReleaseListener {
public:
    virtual ~TimelineReleaseListener() = default;
    virtual void OnTimelineReleased() = 0;
};

}  // namespace engine
