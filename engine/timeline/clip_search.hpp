#pragma once
// Engine-internal: finding a track's clips at a time without walking every clip of a long timeline. A
// track keeps its clips sorted by start and knows its longest clip, so the clips that may cover a time
// are the few that started at most that long before it.

#include <algorithm>
#include <vector>

namespace engine {

// The number of clips that have started by `time` (those before the returned index).
template <class Clip>
size_t ClipsStartedBy(const std::vector<Clip>& clips, double time) {
    return static_cast<size_t>(std::upper_bound(clips.begin(), clips.end(), time,
                                                [](double t, const Clip& c) { return t < c.start; }) -
                               clips.begin());
}

// Calls `visit(index)` for the clips that cover `time` (start <= time < end), latest start first, until
// it returns false.
template <class Clip, class Visit>
void ForClipsCovering(const std::vector<Clip>& clips, double longest, double time, Visit&& visit) {
    for (size_t i = ClipsStartedBy(clips, time); i-- > 0;) {
        const Clip& clip = clips[i];
        if (clip.start + longest <= time) return;  // no earlier clip lasts long enough to reach the time
        if (time < clip.start + clip.duration && !visit(i)) return;
    }
}

}  // namespace engine
