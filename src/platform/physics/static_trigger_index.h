#pragma once
// Where the static triggers are: triggers with no rigid body (field cells, gates, zones).
//
// A static trigger only ever answers overlap queries, it never asks one, so it needs no Bullet object
// of its own: the index keeps each one's world bounds in a flat array under a bounding-volume tree,
// 32 bytes an entry and about 12 of tree, where a query object in Bullet's collision world costs
// some 700. A field of 100 000 cells is mostly this. Internal to the physics bridge.
//
// Entries added since the tree was built sit in a short list that every query scans; entries
// removed only read empty. `maintain` rebuilds the tree once enough came or went; a rebuild renumbers
// the entries and writes each collider's new slot to its ColliderNative.
#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

namespace engine {

class Collider;

class StaticTriggerIndex {
public:
    // Adds a collider (not in the index yet) with its world bounds.
    void add(Collider& collider, const btVector3& min, const btVector3& max);
    // Takes a collider that is in the index out of it.
    void remove(Collider& collider);
    // New bounds for a collider that is in the index.
    void move(Collider& collider, const btVector3& min, const btVector3& max);
    // Rebuilds the tree when the unsorted list has grown long or most entries read empty. Never
    // called during a query.
    void maintain();

    // Calls visit(Collider&) for every collider whose bounds share volume with [min, max]; bounds
    // that only touch do not.
    template <class Visit>
    void query(const btVector3& min, const btVector3& max, Visit&& visit) const;

    std::size_t size() const { return mEntries.size() - mEmpty; }

private:
    struct Entry {
        float min[3];
        float max[3];
        Collider* collider;  // null once removed
    };
    // An inner node's first child follows it; `second` is the other. A leaf holds entries
    // [first, first + count).
    struct Node {
        float min[3];
        std::int32_t second;
        float max[3];
        std::int32_t first;
        std::int32_t count;  // 0 for an inner node
    };

    static bool overlaps(const float* minA, const float* maxA, const btVector3& min, const btVector3& max) {
        return minA[0] < max.x() && min.x() < maxA[0] && minA[1] < max.y() && min.y() < maxA[1] && minA[2] < max.z() && min.z() < maxA[2];
    }
    void rebuild();
    std::int32_t build(std::int32_t begin, std::int32_t end);

    std::vector<Entry> mEntries;  // the tree's entries in tree order, then the unsorted ones
    std::vector<Node> mNodes;     // empty, or the root first
    std::size_t mSorted = 0;      // entries under the tree
    std::size_t mEmpty = 0;       // removed entries still in the array
};

template <class Visit>
void StaticTriggerIndex::query(const btVector3& min, const btVector3& max, Visit&& visit) const {
    if (!mNodes.empty()) {
        // A median split keeps the tree balanced, so its depth stays far below the stack's size.
        std::int32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = mNodes[static_cast<std::size_t>(stack[--top])];
            if (!overlaps(node.min, node.max, min, max)) continue;
            if (node.count == 0) {
                const std::int32_t self = static_cast<std::int32_t>(&node - mNodes.data());
                stack[top++] = node.second;
                stack[top++] = self + 1;
                continue;
            }
            for (std::int32_t i = node.first; i < node.first + node.count; ++i) {
                const Entry& e = mEntries[static_cast<std::size_t>(i)];
                if (e.collider && overlaps(e.min, e.max, min, max)) visit(*e.collider);
            }
        }
    }
    for (std::size_t i = mSorted; i < mEntries.size(); ++i) {
        const Entry& e = mEntries[i];
        if (e.collider && overlaps(e.min, e.max, min, max)) visit(*e.collider);
    }
}

}  // namespace engine
