#include "draw_batcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

bool sameKey(const MeshDraw& a, const MeshDraw& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.uvTransform == b.uvTransform && a.transparent == b.transparent &&
           a.castsShadow == b.castsShadow;
}

auto keyOf(const MeshDraw& d) {
    return std::make_tuple(reinterpret_cast<std::uintptr_t>(d.mesh), d.texture, d.uvTransform.x, d.uvTransform.y, d.uvTransform.z,
                           d.uvTransform.w, d.castsShadow);
}

InstanceData instanceOf(const MeshDraw& d) {
    InstanceData out;
    std::memcpy(out.model, glm::value_ptr(d.model), sizeof(out.model));
    std::memcpy(out.color, glm::value_ptr(d.color), sizeof(out.color));
    return out;
}

}  // namespace

void DrawBatcher::clear() {
    mDraws.clear();
    mOrder.clear();
    mBatches.clear();
    mInstances.clear();
}

void DrawBatcher::build(const glm::vec3& cameraPosition) {
    mOrder.resize(mDraws.size());
    for (std::size_t i = 0; i < mOrder.size(); ++i) mOrder[i] = i;
    const auto firstBlended = std::stable_partition(mOrder.begin(), mOrder.end(), [&](std::size_t i) { return !mDraws[i].transparent; });
    std::stable_sort(mOrder.begin(), firstBlended, [&](std::size_t a, std::size_t b) { return keyOf(mDraws[a]) < keyOf(mDraws[b]); });
    std::vector<float> distance(mDraws.size(), 0.0f);
    for (auto it = firstBlended; it != mOrder.end(); ++it) {
        distance[*it] = glm::distance(glm::vec3(mDraws[*it].model[3]), cameraPosition);
    }
    std::stable_sort(firstBlended, mOrder.end(), [&](std::size_t a, std::size_t b) { return distance[a] > distance[b]; });

    mBatches.clear();
    mInstances.clear();
    mInstances.reserve(mDraws.size());
    const MeshDraw* previous = nullptr;
    for (const std::size_t index : mOrder) {
        const MeshDraw& d = mDraws[index];
        if (!d.mesh) continue;
        if (!previous || !sameKey(*previous, d)) {
            mBatches.push_back({d.mesh, d.texture, d.uvTransform, mInstances.size(), 0, d.transparent, d.castsShadow});
        }
        mInstances.push_back(instanceOf(d));
        ++mBatches.back().instanceCount;
        previous = &d;
    }
}

}  // namespace engine
