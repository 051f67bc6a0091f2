#include "platform/render/trail_ribbon.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using Point = engine::TrailRenderer::Point;

// A trail laid along +x at one metre a second, seen from high above.
std::deque<Point> line(int count) {
    std::deque<Point> points;
    for (int i = 0; i < count; ++i) points.push_back({{static_cast<float>(i), 0, 0}, static_cast<double>(i)});
    return points;
}

TEST(TrailRibbonTest, NarrowsAndFadesFromTheHeadToTheOldestPoint) {
    engine::RibbonStyle style;
    style.lifetime = 4.0f;
    style.startWidth = 2.0f;
    style.endWidth = 0.0f;
    style.startColor = {1, 0, 0, 1};
    style.endColor = {0, 0, 1, 0};
    std::vector<engine::RibbonVertex> out;
    // Points at x 0..4 laid at t 0..4; now is 4, the head is the object at x 4.5.
    engine::buildRibbon(line(5), {4.5f, 0, 0}, 4.0, style, {0, 100, 0}, out);
    // Head, then points 4, 3, 2, 1, 0 (age 4 of 4 still in); two vertices each.
    ASSERT_EQ(out.size(), 12u);
    EXPECT_NEAR(glm::distance(out[0].position, out[1].position), 2.0f, 1e-4f);    // head: full width
    EXPECT_NEAR(glm::distance(out[6].position, out[7].position), 1.0f, 1e-4f);    // x 2, age 2 of 4
    EXPECT_NEAR(glm::distance(out[10].position, out[11].position), 0.0f, 1e-4f);  // oldest
    EXPECT_NEAR(out[6].color.x, 0.5f, 1e-4f);
    EXPECT_NEAR(out[6].color.w, 0.5f, 1e-4f);
    // Seen from above, the ribbon lies flat across the direction of travel.
    EXPECT_NEAR(std::abs(out[0].position.z - out[1].position.z), 2.0f, 1e-4f);
}

TEST(TrailRibbonTest, DropsExpiredPointsAndNeedsTwoPoints) {
    engine::RibbonStyle style;
    style.lifetime = 1.5f;
    std::vector<engine::RibbonVertex> out;
    engine::buildRibbon(line(10), {9, 0, 0}, 9.0, style, {0, 10, 0}, out);
    EXPECT_EQ(out.size(), 2u * 2u);  // the head sits on point 9; point 8 is 1 s old; 7 is too old
    out.clear();
    engine::buildRibbon({}, {0, 0, 0}, 0.0, style, {0, 10, 0}, out);
    EXPECT_TRUE(out.empty());
    engine::buildRibbon(line(1), {0, 0, 0}, 0.0, style, {0, 10, 0}, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
