/*
 * Steers a vehicle along a chain of points by pure pursuit. Each update() with a path first
 * projects the rear axle onto it, which fixes the segment, the projection and the remaining length
 * that the later steps read. It then aims at a point further along, derives a target speed from
 * the steering, the bends ahead and the stop, and turns the speed error into throttle or brake.
 * recover() comes last and can replace the result with a spell of reversing. Speeds are in km/h
 * except in the lookahead and braking sums, which use m/s.
 */
#include "autopilot/pursuit_driver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game::autopilot {

namespace {

constexpr float kMinLookahead = 4.5f;  // metres
constexpr float kMaxLookahead = 14.0f;
constexpr float kLookaheadTime = 1.1f;  // seconds of travel
constexpr float kStopDecel = 1.6f;      // m/s², the gentle braking planned for a stop
constexpr float kCornerDecel = 2.0f;    // m/s², braking planned before a bend
constexpr float kArriveRadius = 1.2f;   // metres from the end that count as there
constexpr float kStuckSeconds = 2.5f;
constexpr float kReverseSeconds = 2.0f;

float kmh(float metresPerSecond) { return metresPerSecond * 3.6f; }
float ms(float kilometresPerHour) { return kilometresPerHour / 3.6f; }

// Signed angle from `a` to `b`, degrees, positive turning right (x is right of z).
float angleTo(const glm::vec2& a, const glm::vec2& b) {
    // Heading along +z, (0, 1), has its right at (1, 0), so a target towards +x gives +90 degrees.
    const glm::vec2 right(a.y, -a.x);
    return glm::degrees(std::atan2(glm::dot(b, right), glm::dot(b, a)));
}

}  // namespace

// Clears all progress, including a reversing spell under way. A path of fewer than two points
// counts as finished straight away.
void PursuitDriver::setPath(std::vector<glm::vec2> path, const PathSettings& settings) {
    mPath = std::move(path);
    mSettings = settings;
    mSegment = 0;
    mFinished = mPath.size() < 2;
    mProjection = mPath.empty() ? glm::vec2(0.0f) : mPath.front();
    mRemaining = 0.0f;
    mStuckFor = 0.0f;
    mReverseFor = 0.0f;
}

// At 26 km/h, about 7.2 m/s, this gives some 7.9 m; at 9 km/h it would be 2.75 m, so the minimum
// of 4.5 m applies and keeps slow steering from twitching.
float PursuitDriver::lookahead(float speedMs) const { return std::clamp(kLookaheadTime * speedMs, kMinLookahead, kMaxLookahead); }

// The segment index only moves forward, so a lane running close beside an earlier one can't pull
// the vehicle back to it. Several short segments can be passed in one call.
void PursuitDriver::advance(const glm::vec2& reference) {
    // Move on while the vehicle is past the end of its segment.
    while (mSegment + 1 < mPath.size()) {
        const glm::vec2 a = mPath[mSegment];
        const glm::vec2 b = mPath[mSegment + 1];
        const glm::vec2 d = b - a;
        const float len2 = glm::dot(d, d);
        // The share of the segment already covered; a segment without length counts as passed,
        // which avoids dividing by zero.
        const float t = len2 > 1e-6f ? glm::dot(reference - a, d) / len2 : 1.0f;
        // The last segment is never left: beyond its end the projection is clamped to the end
        // point.
        if (t < 1.0f || mSegment + 2 >= mPath.size()) {
            mProjection = a + d * std::clamp(t, 0.0f, 1.0f);
            break;
        }
        ++mSegment;
    }
    mRemaining = glm::distance(mProjection, mPath[std::min(mSegment + 1, mPath.size() - 1)]);
    for (std::size_t i = mSegment + 1; i + 1 < mPath.size(); ++i) mRemaining += glm::distance(mPath[i], mPath[i + 1]);
}

glm::vec2 PursuitDriver::pointAhead(const glm::vec2& from, float distance) const {
    glm::vec2 at = from;
    for (std::size_t i = mSegment + 1; i < mPath.size(); ++i) {
        const float step = glm::distance(at, mPath[i]);
        // With 6 m to go and 4 m left to the next point, the aim lands 2 m into the segment after
        // it.
        if (step >= distance) return at + (mPath[i] - at) * (distance / std::max(step, 1e-6f));
        distance -= step;
        at = mPath[i];
    }
    // Past the end: keep going the last segment's way, so the aim never jumps around the end point.
    const glm::vec2 last = mPath.back();
    const glm::vec2 before = mPath[mPath.size() - 2];
    const glm::vec2 dir = glm::distance(last, before) > 1e-4f ? glm::normalize(last - before) : glm::vec2(0.0f, 1.0f);
    return last + dir * distance;
}

float PursuitDriver::bendAhead(float distance) const {
    float turned = 0.0f;
    float travelled = glm::distance(mProjection, mPath[std::min(mSegment + 1, mPath.size() - 1)]);
    for (std::size_t i = mSegment + 1; i + 1 < mPath.size() && travelled <= distance; ++i) {
        const glm::vec2 in = mPath[i] - mPath[i - 1];
        const glm::vec2 out = mPath[i + 1] - mPath[i];
        // Absolute angles are added up, so a bend of 30 degrees right and then 30 left counts as
        // 60 instead of cancelling out.
        if (glm::length(in) > 1e-3f && glm::length(out) > 1e-3f) turned += std::abs(angleTo(glm::normalize(in), glm::normalize(out)));
        travelled += glm::length(out);
    }
    return turned;
}

float PursuitDriver::speedFor(const VehicleState& vehicle, float steerAngleDegrees) const {
    const float top = std::max(vehicle.topSpeedKmh * 0.92f, 3.0f);
    float target = std::min(mSettings.cruiseKmh, top);
    // Hard steering now: slow down until the vehicle points the right way.
    const float lock = std::clamp(std::abs(steerAngleDegrees) / std::max(vehicle.maxSteerDegrees, 1.0f), 0.0f, 1.0f);
    target = std::min(target, mSettings.cruiseKmh - (mSettings.cruiseKmh - mSettings.cornerKmh) * lock);
    // A bend ahead: be at its speed by the time it comes.
    const float v = ms(std::max(vehicle.speedKmh, 0.0f));
    // Looks as far as braking to a standstill would take plus 8 m, and at least 15 m: at 26 km/h
    // that is about 21 m. Turns adding up to 15 degrees or less cost no speed, and from 135
    // degrees on the full corner speed applies.
    const float horizon = std::max(15.0f, v * v / (2.0f * kCornerDecel) + 8.0f);
    const float bend = bendAhead(horizon);
    if (bend > 15.0f) {
        const float share = std::clamp((bend - 15.0f) / 120.0f, 0.0f, 1.0f);
        target = std::min(target, mSettings.cruiseKmh - (mSettings.cruiseKmh - mSettings.cornerKmh) * share);
    }
    if (mSettings.stopAtEnd) {
        // The highest speed from which the planned braking still stops in the distance left: with
        // 5.6 m remaining, 5 m count, and the root of 2 x 1.6 x 5 is 4 m/s, or 14.4 km/h.
        const float left = std::max(mRemaining - 0.5f * kArriveRadius, 0.0f);
        target = std::min(target, kmh(std::sqrt(2.0f * kStopDecel * left)));
        if (mRemaining < kArriveRadius) target = 0.0f;
    }
    return std::max(target, 0.0f);
}

DriveInputs PursuitDriver::update(const VehicleState& vehicle, float dt) {
    DriveInputs out;
    if (!hasPath()) {
        out.brake = 1.0f;
        return out;
    }
    // The rear axle is the reference because the pursuit arc starts there; it must be projected by
    // advance() before anything below reads the progress.
    const glm::vec2 rear = vehicle.position + vehicle.forward * vehicle.rearAxle;
    advance(rear);
    const float speedMs = ms(std::abs(vehicle.speedKmh));
    const float ld = lookahead(speedMs);
    const glm::vec2 aim = pointAhead(mProjection, ld);

    // Pure pursuit: the arc from the rear axle through the aim point.
    const glm::vec2 toAim = aim - rear;
    const float distance = std::max(glm::length(toAim), 0.1f);
    const float alpha = glm::radians(angleTo(vehicle.forward, toAim / distance));
    // A wheelbase of 3 m, an aim 6 m away and 30 degrees to the side give the arctangent of 0.5,
    // about 26.6 degrees.
    const float steerAngle = glm::degrees(std::atan(2.0f * vehicle.wheelbase * std::sin(alpha) / distance));
    // Aiming behind (a U-turn): full lock toward the aim.
    const float wanted = std::abs(glm::degrees(alpha)) > 90.0f ? std::copysign(vehicle.maxSteerDegrees, alpha) : steerAngle;
    out.steer = std::clamp(wanted / std::max(vehicle.maxSteerDegrees, 1.0f), -1.0f, 1.0f);

    const float target = speedFor(vehicle, wanted);
    const float error = target - vehicle.speedKmh;
    if (target <= 0.05f) {
        out.brake = 1.0f;
    } else if (error >= 0.0f) {
        out.throttle = std::clamp(0.15f + error / 5.0f, 0.0f, 1.0f);
    } else if (error < -1.5f) {
        out.brake = std::clamp((-error - 1.5f) / 8.0f, 0.05f, 1.0f);
    }

    // A path without a stop finishes a lookahead early, so the next one can take over while the
    // vehicle is still rolling. One with a stop also waits until the vehicle has nearly halted.
    const bool atEnd = mSegment + 2 >= mPath.size() && mRemaining < kArriveRadius + (mSettings.stopAtEnd ? 0.0f : ld);
    mFinished = mSettings.stopAtEnd ? atEnd && std::abs(vehicle.speedKmh) < 1.5f : atEnd;
    return recover(out, vehicle, dt);
}

// While a reversing spell lasts, the wanted inputs are ignored. Otherwise, firm throttle with
// hardly any movement has to last more than 2.5 seconds without a break, as a single frame of
// motion clears the timer.
DriveInputs PursuitDriver::recover(const DriveInputs& wanted, const VehicleState& vehicle, float dt) {
    if (mReverseFor > 0.0f) {
        mReverseFor -= dt;
        return DriveInputs{-0.7f, mReverseSteer, 0.0f};
    }
    if (wanted.throttle > 0.4f && std::abs(vehicle.speedKmh) < 1.0f) {
        mStuckFor += dt;
    } else {
        mStuckFor = 0.0f;
    }
    if (mStuckFor > kStuckSeconds) {
        mStuckFor = 0.0f;
        mReverseFor = kReverseSeconds;
        // Reversing on the opposite lock swings the nose towards the side the vehicle wanted to
        // turn to. The spell begins with the next call; this one still returns the wanted inputs.
        mReverseSteer = wanted.steer >= 0.0f ? -1.0f : 1.0f;
    }
    return wanted;
}

}  // namespace game::autopilot
