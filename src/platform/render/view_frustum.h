#pragma once
// What the camera can see, for skipping what it cannot: the six planes of a view-projection
// matrix, tested against bounding spheres. Also the level of detail of crop tufts.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class PrimitiveKind;

class ViewFrustum {
public:
    // From a view-projection matrix with depth from -1 to 1 (frame_view.h).
    explicit ViewFrustum(const glm::mat4& viewProjection);
    // True unless the sphere lies wholly outside one of the planes. `margin` widens every plane.
    bool sphereVisible(const glm::vec3& centre, float radius, float margin = 0.0f) const;

private:
    std::array<glm::vec4, 6> mPlanes;  // xyz: unit normal pointing inside, w: offset
};

// A sphere around the origin of `model` that holds the primitive's unit mesh after `model`.
float boundingRadius(PrimitiveKind kind, const glm::mat4& model);

// Beyond this distance a crop tuft is drawn as its card.
constexpr float kTuftCardDistance = 38.0f;
// Beyond this distance a blade is a pixel or two wide at a phone's resolution and its thin stalk and
// wider ear cannot be told apart: a tuft, standing or cut, is drawn with its blades as an outline of
// two triangles (four vertices a blade, against five for the stubble and nine for the standing tuft).
constexpr float kTuftFarDistance = 15.0f;
// A nearer tuft squashed below this height for its breadth (crop cut to stubble) is drawn with its
// stubble mesh: standing crop is about 0.6, stubble about 0.1.
constexpr float kTuftStubbleAspect = 0.3f;

}  // namespace engine
