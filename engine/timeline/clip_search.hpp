#pragma once
// Engine-internal: finding a track's clips at a time without walking every clip of a long timeline. A
// track keeps its clips sorted by start and knows its longest clip, so the clips that may cover a time
// are the few that started at most that long before it.

#include <algorithm>
#include <vector>

namespace engine {

// Puts freshly read clips in the order the searches below need (by start, ties kept in file order) and
// measures the track: where its last clip ends and how long its longest clip lasts.
template <class Clip>
void SortAndMeasureClips(std::vector<Clip>& clips, double& end, double& longest) {
    std::stable_sort(clips.begin(), clips.end(),
                     [](const Clip& a, const Clip& b) { return a.start < b.start; });
    for (const Clip& clip : clips) {
        end = std::max(end, clip.start + clip.duration);
        longest = std::max(longest, clip.duration);
    }
}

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
