/*
 * Takes the six clip planes out of a matrix and tests spheres against them, with radii that
 * boundingRadius derives from a model matrix. The test errs towards visible: a sphere near a
 * corner may pass although it lies outside.
 */
#include "view_frustum.h"

#include <glm/geometric.hpp>

#include "platform/graphics/mesh.h"

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]).
    const auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Clip space keeps -w <= x <= w, so r3 + r0 holds x >= -w and r3 - r0 holds x <= w; y and z
    // follow alike.
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(planes[i]));
        // Unit normals make the results true distances, comparable with a radius. A plane without
        // a normal becomes one that rejects nothing.
        mPlanes[static_cast<std::size_t>(i)] = length > 0.0f ? planes[i] / length : glm::vec4(0, 0, 0, 1);
    }
}

bool ViewFrustum::sphereVisible(const glm::vec3& centre, float radius, float margin) const {
    for (const glm::vec4& p : mPlanes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -(radius + margin)) return false;
    }
    return true;
}

float boundingRadius(PrimitiveKind kind, const glm::mat4& model) {
    // Half-extents of the unit meshes along x, y, z (mesh_data.h, foliage_mesh.h).
    glm::vec3 half(0.5f);
    switch (kind) {
    case PrimitiveKind::Plane: half = {5.0f, 0.0f, 5.0f}; break;
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Tyre:
    case PrimitiveKind::Capsule: half = {0.5f, 1.0f, 0.5f}; break;
    case PrimitiveKind::Tuft:
    case PrimitiveKind::TuftStubble:
    case PrimitiveKind::TuftFar:
    case PrimitiveKind::TuftCard: half = {0.6f, 1.0f, 0.6f}; break;  // from the base: reach, not half-size
    default: break;
    }
    const glm::vec3 x = glm::vec3(model[0]) * half.x;
    const glm::vec3 y = glm::vec3(model[1]) * half.y;
    const glm::vec3 z = glm::vec3(model[2]) * half.z;
    // The absolute sum is the half-size of the box around the transformed mesh: an unscaled cube
    // gives (0.5, 0.5, 0.5), so about 0.87.
    return glm::length(glm::abs(x) + glm::abs(y) + glm::abs(z));
}

}  // namespace engine
