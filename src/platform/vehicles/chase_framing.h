#pragma once
// The rules every chase camera keeps, shared by the vehicle package's camera and the flight camera:
// what it follows stays whole inside a band of the picture, the camera comes in front of scenery
// between it and what it follows, and it stands above the ground under it.
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;
class Transform;

// Where in the picture a chase camera keeps what it follows, as shares of the half-picture from its
// centre: to either side, up and down.
struct FrameBand {
    float side = 0.85f;
    float top = 0.85f;
    float bottom = 0.85f;
};

// The narrowest picture the game is played on (16:9): a vehicle framed there is framed on a wider
// phone too, so the camera stands in the same place whatever the window's shape.
inline constexpr float kNarrowestAspect = 16.0f / 9.0f;

// How far the eye of a camera at `eye`, turned by `rotation` (looking along its +z), must move back
// along its line of sight so that every point lies inside `band` of a picture `fieldOfView` degrees
// high and `aspect` wide, and at least `nearest` metres in front of it. 0 when they already do.
float backOffToFrame(const std::vector<glm::vec3>& points, const glm::vec3& eye, const glm::quat& rotation, float fieldOfView, float aspect,
                     const FrameBand& band, float nearest);

// The share of the way from `from` to `to` a sphere of `radius` travels before static scenery (walls,
// trunks, fences, roofs) stops it: 1 when nothing does. Anything under `followed` never stops it, nor
// does a hit where the sweep starts.
float clearShare(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, float radius, const Transform* followed);

// The height of the highest static surface (the ground, a roof) under `at`, looked for from `above`
// metres over it down to `depth` metres below it; nothing when there is none. A short look is cheap:
// a camera that only needs to know whether the ground is within its clearance looks no further.
std::optional<float> groundHeightBelow(PhysicsWorld& world, const glm::vec3& at, float above, float depth);

// Where a camera at `eye` stands once raised to `clearance` above the ground under it; `pivot` (what
// it follows, above the ground itself) bounds how far up the ground is looked for, so a camera that
// sank under the ground finds it too.
glm::vec3 aboveGround(PhysicsWorld& world, const glm::vec3& eye, const glm::vec3& pivot, float clearance);

}  // namespace engine
