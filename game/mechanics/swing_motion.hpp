#pragma once
// One frame of a platform swinging between two bounds on one axis.

namespace embers {

struct SwingStep {
    float to;    // the coordinate at the end of the frame: exactly on a bound it reaches
    bool turns;  // it reached the bound and heads back from the next frame on
};

inline SwingStep Swing(float at, float low, float high, bool towardsHigh, float step) {
    if (towardsHigh) return at + step > high ? SwingStep{high, true} : SwingStep{at + step, false};
    return at - step < low ? SwingStep{low, true} : SwingStep{at - step, false};
}

}  // namespace embers
