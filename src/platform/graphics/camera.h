#pragma once
// A camera. The renderer draws through the active camera of the highest depth. It looks along its
// object's +z with +x to the right of the picture (world x right, y up, z forward).
#include <glm/mat4x4.hpp>

#include "platform/core/color.h"
#include "platform/object/component.h"

namespace engine {

class Runtime;

class Camera : public Component {
public:
    // Editor-set.
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    Color backgroundColor{0.53f, 0.75f, 0.92f, 1.0f};

    glm::mat4 viewMatrix() const;
    // Clip space of OpenGL (z in -1..1) for a picture `aspect` = width / height.
    glm::mat4 projectionMatrix(float aspect) const;
};

// The camera to draw through: active and enabled, of the highest depth (the later one on a tie).
Camera* findRenderCamera(Runtime& runtime);

}  // namespace engine
