/*
 * Turns a field's bounding box into a driving path: it picks the lane direction, spaces the lanes
 * evenly, orders them so that turns are wide enough, and writes two end points for each lane. The
 * order comes from a backtracking search on small fields and from a plain back-and-forth run
 * otherwise. Nothing is kept between calls.
 */
#include "autopilot/field_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include <glm/common.hpp>

namespace game::autopilot {

namespace {

// Depth-first search for an order visiting every lane once with the gap kept; prefers the shortest
// jump at each step, which keeps the headland transits short. Small fields only (a dozen lanes).
bool extend(std::vector<int>& order, std::vector<bool>& used, int count, int minGap) {
    if (static_cast<int>(order.size()) == count) return true;
    const int last = order.back();
    std::vector<int> next;
    for (int lane = 0; lane < count; ++lane) {
        if (!used[lane] && std::abs(lane - last) >= minGap) next.push_back(lane);
    }
    std::sort(next.begin(), next.end(), [last](int a, int b) { return std::abs(a - last) < std::abs(b - last); });
    for (int lane : next) {
        used[lane] = true;
        order.push_back(lane);
        // A dead end further down returns false, and the lane is then taken back from both order
        // and used, which must always agree, before the next candidate is tried.
        if (extend(order, used, count, minGap)) return true;
        order.pop_back();
        used[lane] = false;
    }
    return false;
}

constexpr int kMaxSearchLanes = 14;

}  // namespace

// With 4 lanes, start 0 and gap 2, no order from lane 0 works, so lane 1 is tried and gives 1, 3,
// 0, 2. A gap that fails from every start is lowered by one. At gap 1, or above 14 lanes, the
// search is skipped for the plain order.
std::vector<int> laneOrder(int count, int start, int minGap) {
    if (count <= 0) return {};
    start = std::clamp(start, 0, count - 1);
    for (int gap = std::max(minGap, 1); gap >= 1; --gap) {
        if (gap == 1 || count > kMaxSearchLanes) break;
        // Starts nearest to the asked one first.
        std::vector<int> starts(count);
        std::iota(starts.begin(), starts.end(), 0);
        std::stable_sort(starts.begin(), starts.end(), [start](int a, int b) { return std::abs(a - start) < std::abs(b - start); });
        for (int s : starts) {
            std::vector<int> order{s};
            std::vector<bool> used(count, false);
            used[s] = true;
            if (extend(order, used, count, gap)) return order;
        }
    }
    // Back and forth from the nearer side.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    if (start >= count / 2) std::reverse(order.begin(), order.end());
    return order;
}

WorkArea boundsOf(const std::vector<glm::vec2>& points) {
    WorkArea area;
    if (points.empty()) return area;
    area.min = area.max = points.front();
    for (const glm::vec2& p : points) {
        area.min = glm::min(area.min, p);
        area.max = glm::max(area.max, p);
    }
    return area;
}

SweepPlan planSweep(const WorkArea& area, const SweepSettings& settings, const glm::vec2& from) {
    SweepPlan plan;
    const glm::vec2 extent = area.max - area.min;
    plan.alongZ = extent.y >= extent.x;
    // a: the axis the lanes run along; c: the axis across them.
    const int a = plan.alongZ ? 1 : 0;
    const int c = 1 - a;
    const float across = extent[c];
    const float spacing = std::max(0.5f, settings.workingWidth * (1.0f - settings.overlap));
    // The extra lane puts the first and last lanes on the outermost centres. A width of 4 with
    // 0.05 overlap allows 3.8 m; 20 m across then needs 6 gaps, so 7 lanes about 3.33 m apart,
    // never wider than allowed.
    const int lanes = across <= 0.0f ? 1 : static_cast<int>(std::ceil(across / spacing)) + 1;
    plan.laneSpacing = lanes > 1 ? across / static_cast<float>(lanes - 1) : 0.0f;

    auto laneAt = [&](int lane) { return area.min[c] + plan.laneSpacing * static_cast<float>(lane); };
    const float low = area.min[a] - settings.runOut;
    const float high = area.max[a] + settings.runOut;
    auto point = [&](float along, float acrossAt) {
        glm::vec2 p;
        p[a] = along;
        p[c] = acrossAt;
        return p;
    };

    // The lane nearest to the machine comes first, from its nearer end.
    int start = 0;
    float best = 1e30f;
    for (int lane = 0; lane < lanes; ++lane) {
        const float d = std::abs(laneAt(lane) - from[c]);
        if (d < best) {
            best = d;
            start = lane;
        }
    }
    // Converts metres to whole lanes, rounding up: a turn of 8 m over lanes 3.33 m apart needs a
    // gap of 3.
    const int minGap = plan.laneSpacing > 0.0f ? static_cast<int>(std::ceil(settings.turnDiameter / plan.laneSpacing)) : 1;
    plan.laneOrder = laneOrder(lanes, start, minGap);

    // Only the first lane's direction depends on the machine; the flip after each lane makes the
    // next one start at the same headland.
    bool upward = std::abs(from[a] - low) <= std::abs(from[a] - high);
    for (int lane : plan.laneOrder) {
        const float x = laneAt(lane);
        plan.path.push_back(point(upward ? low : high, x));
        plan.path.push_back(point(upward ? high : low, x));
        upward = !upward;
    }
    return plan;
}

}  // namespace game::autopilot
