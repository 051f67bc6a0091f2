// The path driver in closed loop with a simple bicycle model of a tractor: it follows bends, slows
// down for a hairpin, stops at the end of a path, and backs off when it is stuck.
#include "autopilot/pursuit_driver.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game::autopilot {
namespace {

constexpr float kDt = 0.02f;

// A kinematic bicycle: the rear axle follows the heading, the front wheels turn it.
struct ToyTractor {
    VehicleState state;
    bool blocked = false;  // against a wall: it cannot move

    ToyTractor() {
        state.wheelbase = 2.4f;
        state.rearAxle = -1.1f;
        state.maxSteerDegrees = 32.0f;
        state.topSpeedKmh = 30.0f;
    }
    void step(const DriveInputs& in) {
        float v = state.speedKmh / 3.6f;
        const float accel = in.brake > 0.0f ? -std::copysign(7.0f * in.brake, v) : 3.0f * in.throttle;
        v = std::clamp(v + accel * kDt, -4.0f, state.topSpeedKmh / 3.6f);
        if (in.brake > 0.0f && std::abs(v) < 0.2f) v = 0.0f;
        if (blocked) v = 0.0f;
        const float steer = glm::radians(in.steer * state.maxSteerDegrees);
        const float turn = v / state.wheelbase * std::tan(steer) * kDt;  // positive turns right
        const glm::vec2 right(state.forward.y, -state.forward.x);
        state.forward = glm::normalize(state.forward * std::cos(turn) + right * std::sin(turn));
        state.position += state.forward * v * kDt;
        state.speedKmh = v * 3.6f;
    }
};

float distanceToPath(const glm::vec2& p, const std::vector<glm::vec2>& path) {
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec2 d = path[i + 1] - path[i];
        const float t = std::clamp(glm::dot(p - path[i], d) / glm::dot(d, d), 0.0f, 1.0f);
        best = std::min(best, glm::distance(p, path[i] + d * t));
    }
    return best;
}

TEST(PursuitDriverTest, SteersTowardThePathAndStopsAtItsEnd) {
    ToyTractor tractor;
    const std::vector<glm::vec2> path{{0, 0}, {0, 30}, {25, 30}, {25, 10}};
    PursuitDriver driver;
    PathSettings settings;
    settings.cruiseKmh = 20.0f;
    settings.stopAtEnd = true;
    driver.setPath(path, settings);

    float worst = 0.0f;
    float fastest = 0.0f;
    int steps = 0;
    for (; steps < 3000 && !driver.finished(); ++steps) {
        tractor.step(driver.update(tractor.state, kDt));
        worst = std::max(worst, distanceToPath(tractor.state.position, path));
        fastest = std::max(fastest, tractor.state.speedKmh);
    }
    EXPECT_TRUE(driver.finished());
    EXPECT_LT(glm::distance(tractor.state.position, path.back()), 2.0f);
    EXPECT_LT(std::abs(tractor.state.speedKmh), 1.5f);
    EXPECT_LT(worst, 3.5f);  // corners are cut, not missed
    EXPECT_GT(fastest, 15.0f);
    EXPECT_LE(fastest, 20.5f);
}

TEST(PursuitDriverTest, TurnsRightForAPathOnTheRightAndSlowsForAHairpin) {
    ToyTractor tractor;
    PursuitDriver driver;
    PathSettings settings;
    settings.cruiseKmh = 25.0f;
    settings.cornerKmh = 7.0f;
    // 60 m straight, then back the other way 12 m to the right.
    driver.setPath({{0, 0}, {0, 60}, {12, 60}, {12, 0}}, settings);
    tractor.state.forward = glm::normalize(glm::vec2(-0.3f, 1.0f));  // pointing a little left of the path
    EXPECT_GT(driver.update(tractor.state, kDt).steer, 0.0f);

    float atStraight = 0.0f;
    float atHairpin = 1e9f;
    for (int i = 0; i < 4000; ++i) {
        tractor.step(driver.update(tractor.state, kDt));
        const glm::vec2 p = tractor.state.position;
        if (p.y > 25.0f && p.y < 35.0f && p.x < 3.0f) atStraight = std::max(atStraight, tractor.state.speedKmh);
        if (p.y > 56.0f) atHairpin = std::min(atHairpin, tractor.state.speedKmh > 0.5f ? tractor.state.speedKmh : atHairpin);
        if (p.y < 20.0f && p.x > 9.0f) break;  // on the way back
    }
    EXPECT_GT(atStraight, 20.0f);
    EXPECT_LT(atHairpin, 12.0f);
    EXPECT_GT(tractor.state.position.x, 9.0f);  // it made the turn onto the way back
}

TEST(PursuitDriverTest, BacksOffWhenItCannotMove) {
    ToyTractor tractor;
    tractor.blocked = true;
    PursuitDriver driver;
    driver.setPath({{0, 0}, {0, 50}}, PathSettings{});
    bool reversed = false;
    for (int i = 0; i < 200 && !reversed; ++i) {
        const DriveInputs in = driver.update(tractor.state, kDt);
        reversed = in.throttle < 0.0f;
        tractor.step(in);
    }
    EXPECT_TRUE(reversed);
}

}  // namespace
}  // namespace game::autopilot
