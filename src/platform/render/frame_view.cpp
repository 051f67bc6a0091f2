/*
 * Turns a camera pose and lens settings into the matrices and axes a frame is drawn with, first
 * clamping the inputs so that the projection stays defined.
 */
#include "frame_view.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

FrameView makeFrameView(const glm::vec3& position, const glm::mat4& cameraRotation, float fovYDegrees, float nearPlane, float farPlane,
                        const glm::ivec2& viewport) {
    FrameView v;
    // A zero-sized viewport would otherwise make the aspect ratio divide by zero.
    v.viewport = glm::max(viewport, glm::ivec2(1));
    v.nearPlane = std::max(nearPlane, 0.01f);
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives far 0.6.
    v.farPlane = std::max(farPlane, v.nearPlane * 2.0f);
    v.cameraPosition = position;
    v.cameraRight = glm::vec3(cameraRotation[0]);
    v.cameraUp = glm::vec3(cameraRotation[1]);
    v.cameraForward = glm::vec3(cameraRotation[2]);
    glm::mat4 world = cameraRotation;
    world[3] = glm::vec4(position, 1.0f);
    v.view = glm::inverse(world);
    const float aspect = static_cast<float>(v.viewport.x) / static_cast<float>(v.viewport.y);
    v.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(fovYDegrees, 1.0f, 170.0f)), aspect, v.nearPlane, v.farPlane);
    v.viewProjection = v.projection * v.view;
    return v;
}

}  // namespace engine
