/*
 * Checks that FrameStats reports medians that one hitch cannot shift, a fixed summary line, and
 * zero fps without frames.
 */
#include "platform/window/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStatsTest, MediansIgnoreASingleSlowFrame) {
    engine::FrameStats stats;
    engine::RenderStats render;
    render.drawCalls = 12;
    render.triangles = 30000;
    for (int i = 0; i < 9; ++i) stats.add(1.0 / 60.0, 0.004, render);
    // A mean would be 65 ms, about 15 fps.
    stats.add(0.5, 0.3, render);  // a hitch
    EXPECT_NEAR(stats.medianFps(), 60.0, 1e-6);
    EXPECT_NEAR(stats.medianWorkMs(), 4.0, 1e-6);
    EXPECT_EQ(stats.summary(), "fps 60.0 work 4.00 ms draws 12 triangles 30000 (frames 10)");
    EXPECT_EQ(engine::FrameStats().medianFps(), 0.0);
}

}  // namespace
