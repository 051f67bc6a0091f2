#pragma once
// Which objects have physics (a registered collider or body) on them or anywhere below them, so that
// moving a subtree with none, an animal's bones or a cloud, costs one lookup instead of a walk.
//
// The ancestors above an owner are kept as a chain shared by every owner with the same parent (a
// field's thousands of cells share one), and removing an owner takes its count off that chain
// without reading the objects: a scene torn down all at once frees parents before their children's
// colliders leave. A chain goes stale when the hierarchy above it changes; the reparented object
// reports a move, the walk of it reaches the owners below, and refresh() brings their chain up to date.
// Every object counted is marked as followed (SceneObject::markMovesFollowed), so the lookup is only
// made for objects that ever had physics at or below them.
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class PhysicsSubtrees {
public:
    // One more, or one fewer, collider or body on `owner`: an object is an owner while it holds any.
    void add(const SceneObject& owner);
    void remove(const SceneObject& owner);
    bool isOwner(const SceneObject& object) const { return mOwners.contains(&object); }
    // Counts `owner` again if its ancestors are no longer the ones it was counted on.
    void refresh(const SceneObject& owner);
    bool anyAtOrBelow(const SceneObject& object) const;

private:
    struct Chain {
        const SceneObject* parent = nullptr;        // the owners' parent, and the key of the chain
        std::vector<const SceneObject*> ancestors;  // that parent and its ancestors, nearest first
        int owners = 0;
    };

    // The chain above `owner` as its parents stand now (nullptr for an owner at the root).
    Chain* chainAbove(const SceneObject& owner);
    void release(Chain* chain);
    void count(const std::vector<const SceneObject*>& ancestors, int change);

    std::unordered_map<const SceneObject*, int> mCounts;  // chains through each ancestor
    struct Owner {
        Chain* chain;  // the chain above it
        int count;     // colliders and bodies on it
    };
    std::unordered_map<const SceneObject*, Owner> mOwners;
    std::unordered_map<const SceneObject*, std::unique_ptr<Chain>> mChains;  // by parent
};

}  // namespace engine
