#pragma once
// Which objects have physics (a registered collider or body) on them or anywhere below them, so that
// moving a subtree with none, an animal's bones or a cloud, costs one lookup instead of a walk.
//
// Each owner keeps the chain of objects it was counted on (itself and its ancestors), and its removal
// takes the count off that chain without reading the objects: a scene torn down all at once frees
// parents before their children's colliders leave. A chain goes stale when the hierarchy above an
// owner changes; the reparented object reports a move, the walk of it reaches the owner, and
// refresh() counts the owner on its new chain.
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class PhysicsSubtrees {
public:
    void add(const SceneObject& owner);
    void remove(const SceneObject& owner);
    // Counts `owner` again if its ancestors are no longer the ones it was counted on.
    void refresh(const SceneObject& owner);
    bool anyAtOrBelow(const SceneObject& object) const { return mCounts.contains(&object); }

private:
    void count(const std::vector<const SceneObject*>& chain, int change);

    std::unordered_map<const SceneObject*, int> mCounts;  // owners at or below each object
    std::unordered_map<const SceneObject*, std::vector<const SceneObject*>> mChains;
};

}  // namespace engine
