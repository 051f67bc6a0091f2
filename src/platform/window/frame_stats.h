#pragma once
// Frame figures for --stats and the window title: frame rate and the time the CPU spent on a frame
// (game plus GL calls, not the wait for the next frame), as medians so one slow frame does not move
// them, and the last frame's draw calls and triangles.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/render_stats.h"

namespace engine {

class FrameStats {
public:
    void add(double frameSeconds, double workSeconds, const RenderStats& render);
    std::size_t frames() const { return mFrameTimes.size(); }
    double medianFps() const;     // 1 / the median frame time; 0 before any frame
    double medianWorkMs() const;  // the median of the CPU's work per frame
    double recentFps(std::size_t lastFrames = 30) const;
    const RenderStats& last() const { return mLast; }
    RenderStats peak() const { return mPeak; }
    // "fps 59.9 work 4.1 ms draws 23 triangles 51234 (frames 300)".
    std::string summary() const;

private:
    static double median(std::vector<double> values);
    std::vector<double> mFrameTimes;
    std::vector<double> mWorkTimes;
    RenderStats mLast;
    RenderStats mPeak;
};

}  // namespace engine
