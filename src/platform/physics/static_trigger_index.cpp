#include "static_trigger_index.h"

#include <algorithm>

#include "native.h"

namespace engine {

namespace {

// Entries per leaf: few enough that a leaf's scan is cheap, enough that the tree stays small (a
// median split leaves 5 to 8 in each: about 12 bytes of tree an entry).
constexpr std::int32_t kLeafEntries = 8;

// The nodes build() makes for `count` entries, so the tree is allocated once at its size.
std::size_t nodesFor(std::int32_t count) {
    if (count <= kLeafEntries) return 1;
    return 1 + nodesFor(count / 2) + nodesFor(count - count / 2);
}

}  // namespace

void StaticTriggerIndex::add(Collider& collider, const btVector3& min, const btVector3& max) {
    collider.native().indexSlot = static_cast<int>(mEntries.size());
    mEntries.push_back({{min.x(), min.y(), min.z()}, {max.x(), max.y(), max.z()}, &collider});
}

void StaticTriggerIndex::remove(Collider& collider) {
    ColliderNative& n = collider.native();
    const auto slot = static_cast<std::size_t>(n.indexSlot);
    n.indexSlot = -1;
    // Only the last entry of the unsorted tail can really go. Erasing any other would shift the
    // positions that leaves and other colliders' slots hold, so those are emptied instead.
    if (slot + 1 == mEntries.size() && slot >= mSorted) {
        mEntries.pop_back();
        return;
    }
    mEntries[slot].collider = nullptr;
    ++mEmpty;
}

void StaticTriggerIndex::move(Collider& collider, const btVector3& min, const btVector3& max) {
    const auto slot = static_cast<std::size_t>(collider.native().indexSlot);
    if (slot >= mSorted) {
        mEntries[slot] = {{min.x(), min.y(), min.z()}, {max.x(), max.y(), max.z()}, &collider};
        return;
    }
    // Under the tree the bounds may not grow past their node's: the entry goes to the unsorted list.
    remove(collider);
    // Must follow remove, which reads the old slot; add then stores the new one.
    add(collider, min, max);
}

void StaticTriggerIndex::maintain() {
    const std::size_t unsorted = mEntries.size() - mSorted;
    // With 800 sorted entries the 117th unsorted one triggers a rebuild (16 + 800 / 8 = 116).
    if (unsorted > 16 + mSorted / 8 || (mEmpty > 64 && mEmpty * 2 > mEntries.size())) rebuild();
}

void StaticTriggerIndex::rebuild() {
    std::vector<Entry> live;
    live.reserve(size());
    for (const Entry& e : mEntries) {
        if (e.collider) live.push_back(e);
    }
    mEntries = std::move(live);
    mEmpty = 0;
    mNodes = {};
    const auto count = static_cast<std::int32_t>(mEntries.size());
    if (count > 0) {
        mNodes.reserve(nodesFor(count));
        build(0, count);
    }
    mSorted = mEntries.size();
    for (std::size_t i = 0; i < mEntries.size(); ++i) mEntries[i].collider->native().indexSlot = static_cast<int>(i);
}

std::int32_t StaticTriggerIndex::build(std::int32_t begin, std::int32_t end) {
    const auto self = static_cast<std::int32_t>(mNodes.size());
    mNodes.emplace_back();
    // Filled in a local and stored by index at the end, because the recursive calls append to
    // mNodes and may reallocate it.
    Node node{};
    float centreMin[3], centreMax[3];
    const Entry& head = mEntries[static_cast<std::size_t>(begin)];
    for (int axis = 0; axis < 3; ++axis) {
        node.min[axis] = head.min[axis];
        node.max[axis] = head.max[axis];
        centreMin[axis] = centreMax[axis] = head.min[axis] + head.max[axis];
    }
    for (std::int32_t i = begin; i < end; ++i) {
        const Entry& e = mEntries[static_cast<std::size_t>(i)];
        for (int axis = 0; axis < 3; ++axis) {
            node.min[axis] = std::min(node.min[axis], e.min[axis]);
            node.max[axis] = std::max(node.max[axis], e.max[axis]);
            // Twice the entry's centre: the split only compares them.
            centreMin[axis] = std::min(centreMin[axis], e.min[axis] + e.max[axis]);
            centreMax[axis] = std::max(centreMax[axis], e.min[axis] + e.max[axis]);
        }
    }
    if (end - begin <= kLeafEntries) {
        node.first = begin;
        node.count = end - begin;
        mNodes[static_cast<std::size_t>(self)] = node;
        return self;
    }
    // Split at the median along the axis where the entries spread most.
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
        if (centreMax[a] - centreMin[a] > centreMax[axis] - centreMin[axis]) axis = a;
    }
    // Nine entries split into 4 and 5, and the 5 again into 2 and 3. The halves go by position, so
    // even entries with equal centres divide.
    const std::int32_t middle = begin + (end - begin) / 2;
    std::nth_element(mEntries.begin() + begin, mEntries.begin() + middle, mEntries.begin() + end,
                     [axis](const Entry& a, const Entry& b) { return a.min[axis] + a.max[axis] < b.min[axis] + b.max[axis]; });
    // Has to be built first: its node lands at self + 1, where query looks for it.
    build(begin, middle);
    node.second = build(middle, end);
    node.count = 0;
    mNodes[static_cast<std::size_t>(self)] = node;
    return self;
}

}  // namespace engine
