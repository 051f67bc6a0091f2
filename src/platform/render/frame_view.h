#pragma once
// What the passes of one frame share: the camera's matrices and the outdoor lighting.
//
// The world is left-handed (x right, y up, z forward) and so is the view: a camera looks along its
// +z with +x to its right. Depth runs from -1 at the near plane to 1 at the far plane.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A bright midday sky over green land: the sun high and to one side so that boxes show three
// distinct shades, a blue zenith fading to a pale horizon that the fog blends into.
struct Environment {
    glm::vec3 towardSun{0.45f, 0.8f, -0.4f};  // need not be normalised
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    glm::vec3 skyZenith{0.30f, 0.55f, 0.90f};
    glm::vec3 skyHorizon{0.78f, 0.87f, 0.96f};
    glm::vec3 groundAmbient{0.40f, 0.36f, 0.29f};  // warm light bounced up from the ground
    glm::vec3 skyAmbient{0.42f, 0.47f, 0.56f};     // light from the open sky
    float fogStart = 60.0f;                        // metres where the fog begins
    float fogEnd = 300.0f;                         // metres where it hides everything
    bool shadows = true;
};

struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::ivec2 viewport{1, 1};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    unsigned framebuffer = 0;  // what the view is drawn into (0: the window)
    float time = 0.0f;         // seconds of game time, for motion drawn by the shaders (swaying crops)
    Environment environment;
};

// A view from a camera pose: vertical field of view in degrees, planes in metres.
FrameView makeFrameView(const glm::vec3& position, const glm::mat4& cameraRotation, float fovYDegrees, float nearPlane, float farPlane,
                        const glm::ivec2& viewport);

}  // namespace engine
