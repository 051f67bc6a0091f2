/*
 * Turns the draws collected by add() into one instance array and two batch lists that index into
 * it, one for the camera's view and one for the shadow map. build() keeps the collected draws and
 * rebuilds the rest, so without a clear() between frames the old draws would come back. Only
 * neighbours in mOrder can share a batch, so the sorting decides what merges.
 */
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
    return a.mesh == b.mesh && a.texture == b.texture && a.uvTransform == b.uvTransform && a.emission == b.emission &&
           a.transparent == b.transparent && a.groundTint == b.groundTint;
}

// Has to cover the fields sameKey() compares, or matching draws might not end up side by side and
// their batch would split. Transparency is left out because only opaque draws are sorted by this
// key.
auto keyOf(const MeshDraw& d) {
    return std::make_tuple(reinterpret_cast<std::uintptr_t>(d.mesh), d.texture, d.uvTransform.x, d.uvTransform.y, d.uvTransform.z,
                           d.uvTransform.w, d.emission.x, d.emission.y, d.emission.z, d.groundTint);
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
    mShadowBatches.clear();
    mInstances.clear();
}

void DrawBatcher::build(const glm::vec3& cameraPosition) {
    mDistance.resize(mDraws.size());
    // Measured to the model's origin, its translation column, not to its nearest surface.
    for (std::size_t i = 0; i < mDraws.size(); ++i) mDistance[i] = glm::distance(glm::vec3(mDraws[i].model[3]), cameraPosition);
    mBatches.clear();
    mShadowBatches.clear();
    mInstances.clear();
    mInstances.reserve(mDraws.size());

    // The camera's view: opaque by key and near to far within it, then blended far to near.
    mOrder.clear();
    for (std::size_t i = 0; i < mDraws.size(); ++i) {
        if (mDraws[i].mesh && mDraws[i].inView) mOrder.push_back(i);
    }
    const auto firstBlended = std::stable_partition(mOrder.begin(), mOrder.end(), [&](std::size_t i) { return !mDraws[i].transparent; });
    std::sort(mOrder.begin(), firstBlended, [&](std::size_t a, std::size_t b) {
        const auto ka = keyOf(mDraws[a]);
        const auto kb = keyOf(mDraws[b]);
        if (ka != kb) return ka < kb;
        // The index breaks ties, since std::sort alone does not keep equal draws in the order they
        // were added.
        return mDistance[a] != mDistance[b] ? mDistance[a] < mDistance[b] : a < b;
    });
    std::stable_sort(firstBlended, mOrder.end(), [&](std::size_t a, std::size_t b) { return mDistance[a] > mDistance[b]; });
    std::vector<float> nearest;  // of each opaque batch: the distance of its first (nearest) instance
    const MeshDraw* previous = nullptr;
    for (const std::size_t index : mOrder) {
        const MeshDraw& d = mDraws[index];
        // Blended draws A, B, A in this order give three batches: merging the two As would draw
        // one of them out of turn.
        if (!previous || !sameKey(*previous, d)) {
            mBatches.push_back({d.mesh, d.texture, d.uvTransform, d.emission, mInstances.size(), 0, d.transparent, d.groundTint});
            if (!d.transparent) nearest.push_back(mDistance[index]);
        }
        mInstances.push_back(instanceOf(d));
        ++mBatches.back().instanceCount;
        previous = &d;
    }
    // The opaque batches near to far, for the depth test's sake.
    std::vector<std::size_t> batchOrder(nearest.size());
    for (std::size_t i = 0; i < batchOrder.size(); ++i) batchOrder[i] = i;
    std::stable_sort(batchOrder.begin(), batchOrder.end(), [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
    // Copied because the loop below overwrites mBatches in place. Only the batch records move,
    // each keeping its firstInstance: with A's run at distances 5 and 9 and then B's at 2, nearest
    // is {5, 2}, so B's batch goes first while its instance stays at index 2.
    std::vector<DrawBatch> opaque(mBatches.begin(), mBatches.begin() + static_cast<std::ptrdiff_t>(nearest.size()));
    for (std::size_t i = 0; i < batchOrder.size(); ++i) mBatches[i] = opaque[batchOrder[i]];

    // The shadow map: every opaque caster, grouped by mesh.
    mOrder.clear();
    for (std::size_t i = 0; i < mDraws.size(); ++i) {
        if (mDraws[i].mesh && mDraws[i].castsShadow && !mDraws[i].transparent) mOrder.push_back(i);
    }
    std::stable_sort(mOrder.begin(), mOrder.end(), [&](std::size_t a, std::size_t b) {
        return reinterpret_cast<std::uintptr_t>(mDraws[a].mesh) < reinterpret_cast<std::uintptr_t>(mDraws[b].mesh);
    });
    for (std::size_t k = 0; k < mOrder.size(); ++k) {
        const MeshDraw& d = mDraws[mOrder[k]];
        if (k == 0 || mDraws[mOrder[k - 1]].mesh != d.mesh)
            mShadowBatches.push_back({d.mesh, 0, {1.0f, 1.0f, 0.0f, 0.0f}, glm::vec3(0.0f), mInstances.size(), 0, false, false});
        // Shadow instances follow the view's in the same array, so a draw that is both in view and
        // a caster is stored twice.
        mInstances.push_back(instanceOf(d));
        ++mShadowBatches.back().instanceCount;
    }
}

}  // namespace engine
