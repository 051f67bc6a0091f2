#pragma once
// Groups the frame's mesh draws into instanced batches: every run of draws that share a mesh, a
// texture, a texture transform, a self-lit colour and the grass patches' mark becomes one draw call, however many objects it holds (a field of
// a thousand cells is one call). Opaque draws are sorted by that key and near to far within it, and
// the opaque batches run near to far, so that what is hidden fails the depth test before it is
// shaded; blended ones back to front, and only neighbours in that order are merged, so blending
// stays correct. The shadow map has batches of its own, by mesh alone (depth needs no texture),
// from the draws that cast shadows, whether or not the camera sees them.
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gl.h"
#include "gpu_mesh.h"

namespace engine {

struct MeshDraw {
    const GpuMesh* mesh = nullptr;
    GLuint texture = 0;                             // 0: plain white
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // scale xy, offset zw
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};  // light of its own, times its colour (a lamp's lens)
    glm::mat4 model{1.0f};
    bool transparent = false;
    bool groundTint = true;   // some pixel may take the grass patches (scene_collector.h)
    bool castsShadow = true;  // drawn into the shadow map (opaque draws only)
    bool inView = true;       // drawn in the camera's view (false: a shadow caster just outside it)
};

struct DrawBatch {
    const GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
    glm::vec3 emission{0.0f};
    std::size_t firstInstance = 0;  // into DrawBatcher::instances()
    std::size_t instanceCount = 0;
    bool transparent = false;
    bool groundTint = true;
};

class DrawBatcher {
public:
    void clear();
    void add(const MeshDraw& draw) { mDraws.push_back(draw); }
    std::size_t drawCount() const { return mDraws.size(); }

    // Sorts and groups what was added; opaque batches come first, then blended ones far to near.
    void build(const glm::vec3& cameraPosition);
    const std::vector<DrawBatch>& batches() const { return mBatches; }
    const std::vector<DrawBatch>& shadowBatches() const { return mShadowBatches; }
    const std::vector<InstanceData>& instances() const { return mInstances; }

private:
    std::vector<MeshDraw> mDraws;
    std::vector<std::size_t> mOrder;
    std::vector<float> mDistance;
    std::vector<DrawBatch> mBatches;
    std::vector<DrawBatch> mShadowBatches;
    std::vector<InstanceData> mInstances;
};

}  // namespace engine
