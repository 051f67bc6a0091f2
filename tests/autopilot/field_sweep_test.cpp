// The sweep plan: every lane once, lanes driven one after the other far enough apart for the
// machine's turning circle, alternate directions, and lanes that cover the field.
#include "autopilot/field_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include <gtest/gtest.h>

namespace game::autopilot {
namespace {

struct OrderCase {
    int count, start, gap;
    bool possible;  // an order keeping the gap exists
    int first;      // the lane it must start with (-1: any)
};

TEST(LaneOrderTest, VisitsEveryLaneOnceKeepingTheGap) {
    const OrderCase cases[] = {
        {6, 2, 2, true, 2},
        {6, 0, 2, true, 0},
        {7, 3, 2, true, 3},
        {8, 7, 3, true, 7},
        // With a gap of 3, six lanes can only be driven from lane 2 or lane 3.
        {6, 0, 3, true, 2},
        {6, 5, 3, true, 3},
        {1, 0, 2, true, 0},
        {2, 0, 2, false, -1},
        {3, 1, 3, false, -1},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", start " + std::to_string(c.start) + ", gap " + std::to_string(c.gap));
        const std::vector<int> order = laneOrder(c.count, c.start, c.gap);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(c.count);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(sorted, all);
        if (c.first >= 0) {
            EXPECT_EQ(order.front(), c.first);
        }
        if (c.possible) {
            for (std::size_t i = 1; i < order.size(); ++i) EXPECT_GE(std::abs(order[i] - order[i - 1]), c.gap);
        }
    }
}

TEST(PlanSweepTest, LanesCoverTheFieldAndAlternateDirection) {
    // Cell centres of a field of 6 x 7 cells, 4 m apart; a 4.4 m cultivator with an 8.4 m turning circle.
    const WorkArea field{{-10.0f, 20.0f}, {10.0f, 44.0f}};
    SweepSettings s;
    s.workingWidth = 4.4f;
    s.overlap = 0.05f;
    s.turnDiameter = 8.4f;
    s.runOut = 7.0f;
    const SweepPlan plan = planSweep(field, s, {1.0f, 6.0f});

    EXPECT_TRUE(plan.alongZ);
    ASSERT_EQ(plan.laneOrder.size(), 6u);
    EXPECT_FLOAT_EQ(plan.laneSpacing, 4.0f);
    ASSERT_EQ(plan.path.size(), 12u);
    // Starts on the lane nearest the machine (x = 2), from the near end.
    EXPECT_FLOAT_EQ(plan.path[0].x, 2.0f);
    EXPECT_FLOAT_EQ(plan.path[0].y, 13.0f);
    std::vector<float> lanesX;
    for (std::size_t lane = 0; lane < 6; ++lane) {
        const glm::vec2 start = plan.path[2 * lane];
        const glm::vec2 end = plan.path[2 * lane + 1];
        EXPECT_FLOAT_EQ(start.x, end.x);  // straight along z
        EXPECT_FLOAT_EQ(std::min(start.y, end.y), 13.0f);
        EXPECT_FLOAT_EQ(std::max(start.y, end.y), 51.0f);
        if (lane > 0) {
            EXPECT_FLOAT_EQ(start.y, plan.path[2 * lane - 1].y);  // starts at the headland the last lane ended at
            EXPECT_GE(std::abs(start.x - plan.path[2 * lane - 1].x), s.turnDiameter);
        }
        lanesX.push_back(start.x);
    }
    std::sort(lanesX.begin(), lanesX.end());
    EXPECT_EQ(lanesX, (std::vector<float>{-10, -6, -2, 2, 6, 10}));
}

TEST(PlanSweepTest, WideFieldsRunAlongXAndNarrowOnesTakeOneLane) {
    SweepSettings s;
    s.workingWidth = 5.0f;
    const SweepPlan wide = planSweep({{0.0f, 0.0f}, {30.0f, 10.0f}}, s, {0.0f, 0.0f});
    EXPECT_FALSE(wide.alongZ);
    EXPECT_FLOAT_EQ(wide.path[0].y, wide.path[1].y);

    const SweepPlan narrow = planSweep({{0.0f, 0.0f}, {0.0f, 20.0f}}, s, {3.0f, -5.0f});
    ASSERT_EQ(narrow.path.size(), 2u);
    EXPECT_FLOAT_EQ(narrow.path[0].x, 0.0f);
    EXPECT_FLOAT_EQ(narrow.path[0].y, -s.runOut);
}

}  // namespace
}  // namespace game::autopilot
