#pragma once
// Plans the passes a machine makes over a field: straight lanes along the field's longer side, one
// working width apart, joined at the headlands.
//
// A tractor cannot turn into the very next lane (its turning circle is wider than its working width),
// so the lanes are visited skipping over one or more, as farmers do: the order keeps every two lanes
// driven one after the other at least a turning circle apart, and each lane is driven the other way
// from the last, so a lane always starts at the headland where the previous one ended.
#include <vector>

#include <glm/vec2.hpp>

namespace game::autopilot {

// Positions on the ground are (x, z) in world metres.
struct WorkArea {
    glm::vec2 min{0.0f};  // smallest x and z of the centres of the work objects (cells or plants)
    glm::vec2 max{0.0f};
};

struct SweepSettings {
    float workingWidth = 4.0f;  // metres the machine works side by side
    float overlap = 0.1f;       // part of the working width the lanes overlap
    float turnDiameter = 8.0f;  // the machine's smallest turning circle, metres
    float runOut = 6.0f;        // how far past the outermost centres each lane reaches
};

struct SweepPlan {
    std::vector<glm::vec2> path;  // the lanes' ends in driving order, two points a lane
    std::vector<int> laneOrder;   // lane indexes (across the field, from its low side) in driving order
    float laneSpacing = 0.0f;
    bool alongZ = true;  // lanes run along z (else along x)
};

// The order to drive `count` lanes in, starting with lane `start`, so that lanes driven one after the
// other are at least `minGap` lanes apart. When no such order starts at `start`, the best start nearby
// is used; when none exists at all, the gap is relaxed. Returns the lane indexes.
std::vector<int> laneOrder(int count, int start, int minGap);

// The smallest box holding the points.
WorkArea boundsOf(const std::vector<glm::vec2>& points);

// The plan for a machine at `from` (the lane nearest to it, started at its nearer end, comes first).
SweepPlan planSweep(const WorkArea& area, const SweepSettings& settings, const glm::vec2& from);

}  // namespace game::autopilot
