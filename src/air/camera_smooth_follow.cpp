#include "air/camera_smooth_follow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/vec3.hpp>

#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace game {

namespace {

struct View {
    float distance;
    float height;
};

// cameraChange steps through these; after the last it starts again.
constexpr std::array<View, 4> kViews{{{5.0f, 0.0f}, {0.0f, 5.0f}, {10.0f, 5.0f}, {5.4f, 2.0f}}};

// The share of the way to its target a damped value moves in one frame.
float dampedShare(float k) { return std::min(1.0f, std::max(0.0f, k)); }

// The difference b - a in degrees, taken the shorter way around (-180 to 180).
float shortestDelta(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void CameraSmoothFollow::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    const float dt = runtime().time().deltaTime();
    const glm::vec3 at = followed->position();
    const float wantedHeading = followed->eulerAngles().y;
    const float wantedHeight = at.y + height;
    float heading = transform().eulerAngles().y;
    float h = transform().position().y;
    heading += shortestDelta(heading, wantedHeading) * dampedShare(rotationDamping * dt);
    h += (wantedHeight - h) * dampedShare(heightDamping * dt);
    const float radians = heading * 3.14159265f / 180.0f;
    glm::vec3 place = at - distance * glm::vec3(std::sin(radians), 0.0f, std::cos(radians));
    place.y = h;
    transform().setPosition(place);
    // Straight above the target a look-at needs an up that is not vertical: keep the heading.
    if (std::abs(place.x - at.x) < 1e-4f && std::abs(place.z - at.z) < 1e-4f) {
        transform().lookAt(at, glm::vec3(std::sin(radians), 0.0f, std::cos(radians)));
    } else {
        transform().lookAt(at);
    }
}

void CameraSmoothFollow::cameraChange() {
    const int view = CameraCounter;
    ++CameraCounter;
    if (view < 0 || view >= static_cast<int>(kViews.size())) return;
    distance = kViews[static_cast<std::size_t>(view)].distance;
    height = kViews[static_cast<std::size_t>(view)].height;
    if (view == static_cast<int>(kViews.size()) - 1) CameraCounter = 0;
}

}  // namespace game
