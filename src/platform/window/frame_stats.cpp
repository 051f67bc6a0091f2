/*
 * Stores every frame's times and works out the medians only when asked, so adding is cheap while
 * each query copies and partly sorts the samples.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void FrameStats::add(double frameSeconds, double workSeconds, const RenderStats& render) {
    mFrameTimes.push_back(frameSeconds);
    mWorkTimes.push_back(workSeconds);
    mLast = render;
    // Each peak is kept on its own, so the three figures may come from different frames.
    mPeak.drawCalls = std::max(mPeak.drawCalls, render.drawCalls);
    mPeak.triangles = std::max(mPeak.triangles, render.triangles);
    mPeak.objects = std::max(mPeak.objects, render.objects);
}

// Takes the samples by value because nth_element reorders them, and recording order matters to
// recentFps.
double FrameStats::median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    const double upper = *middle;
    // Everything before the middle is now no larger than it, so the largest there is the lower
    // middle value: {4, 1, 3, 2} gives 3 and 2, median 2.5.
    const double lower = *std::max_element(values.begin(), middle);
    return 0.5 * (lower + upper);
}

double FrameStats::medianFps() const {
    const double t = median(mFrameTimes);
    return t > 0.0 ? 1.0 / t : 0.0;
}

double FrameStats::medianWorkMs() const { return median(mWorkTimes) * 1000.0; }

double FrameStats::recentFps(std::size_t lastFrames) const {
    const std::size_t n = std::min(lastFrames, mFrameTimes.size());
    const double t = median(std::vector<double>(mFrameTimes.end() - static_cast<std::ptrdiff_t>(n), mFrameTimes.end()));
    return t > 0.0 ? 1.0 / t : 0.0;
}

std::string FrameStats::summary() const {
    char text[160];
    std::snprintf(text, sizeof text, "fps %.1f work %.2f ms draws %zu triangles %zu (frames %zu)", medianFps(), medianWorkMs(),
                  mLast.drawCalls, mLast.triangles, frames());
    return text;
}

}  // namespace engine
