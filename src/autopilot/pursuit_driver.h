#pragma once
// Drives a vehicle along a path the way a steady driver would: it steers toward a point a little way
// ahead on the path (pure pursuit, from the rear axle), slows down before bends and, when asked to,
// comes to rest at the path's end. It only produces the driver inputs; the vehicle's own physics does
// the rest.
#include <vector>

#include <glm/vec2.hpp>

namespace game::autopilot {

// What the driver knows of its vehicle. Positions on the ground are (x, z) in world metres.
struct VehicleState {
    glm::vec2 position{0.0f};       // the vehicle's origin
    glm::vec2 forward{0.0f, 1.0f};  // unit heading
    float speedKmh = 0.0f;          // along the heading; negative while reversing
    float wheelbase = 2.5f;         // metres between the axles
    float rearAxle = -1.2f;         // the rear axle's distance ahead of the origin (negative: behind)
    float maxSteerDegrees = 30.0f;  // the front wheels' full lock
    float topSpeedKmh = 30.0f;
};

struct DriveInputs {
    float throttle = 0.0f;  // -1 .. 1
    float steer = 0.0f;     // -1 (left) .. 1 (right)
    float brake = 0.0f;     // 0 .. 1
};

struct PathSettings {
    float cruiseKmh = 25.0f;  // the speed on straight stretches (capped by the vehicle's top speed)
    bool stopAtEnd = false;   // come to rest at the last point
    float cornerKmh = 8.0f;   // the speed for a hairpin; gentler bends allow more
};

class PursuitDriver {
public:
    // A new path, driven from its first point (usually the vehicle's own position).
    void setPath(std::vector<glm::vec2> path, const PathSettings& settings);
    const std::vector<glm::vec2>& path() const { return mPath; }
    bool hasPath() const { return mPath.size() >= 2; }

    // The inputs for one fixed step of `dt` seconds.
    DriveInputs update(const VehicleState& vehicle, float dt);

    // The path's end is near and the vehicle has (nearly) stopped, or it drove past the end of a
    // path it was not asked to stop at.
    bool finished() const { return mFinished; }
    // Metres left along the path from the vehicle's projection on it.
    float remaining() const { return mRemaining; }

private:
    float lookahead(float speedMs) const;
    glm::vec2 pointAhead(const glm::vec2& from, float distance) const;
    float bendAhead(float distance) const;  // total turn, degrees, of the path within `distance`
    float speedFor(const VehicleState& vehicle, float steerAngleDegrees) const;
    void advance(const glm::vec2& reference);
    DriveInputs recover(const DriveInputs& wanted, const VehicleState& vehicle, float dt);

    std::vector<glm::vec2> mPath;
    PathSettings mSettings;
    std::size_t mSegment = 0;  // the segment from mPath[mSegment] to mPath[mSegment + 1]
    glm::vec2 mProjection{0.0f};
    float mRemaining = 0.0f;
    bool mFinished = false;
    // Stuck against something: back off for a moment, steering the other way.
    float mStuckFor = 0.0f;
    float mReverseFor = 0.0f;
    float mReverseSteer = 0.0f;
};

}  // namespace game::autopilot
