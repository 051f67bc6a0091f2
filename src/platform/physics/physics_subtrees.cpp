#include "physics_subtrees.h"

#include "platform/object/scene_object.h"

namespace engine {

namespace {

std::vector<const SceneObject*> ancestorsFrom(const SceneObject& parent) {
    std::vector<const SceneObject*> ancestors;
    for (const SceneObject* o = &parent; o; o = o->parent()) ancestors.push_back(o);
    return ancestors;
}

bool sameAncestors(const SceneObject& parent, const std::vector<const SceneObject*>& ancestors) {
    std::size_t i = 0;
    for (const SceneObject* o = &parent; o; o = o->parent(), ++i) {
        if (i >= ancestors.size() || ancestors[i] != o) return false;
    }
    return i == ancestors.size();
}

}  // namespace

bool PhysicsSubtrees::anyAtOrBelow(const SceneObject& object) const {
    return object.movesFollowed() && (mOwners.contains(&object) || mCounts.contains(&object));
}

void PhysicsSubtrees::count(const std::vector<const SceneObject*>& ancestors, int change) {
    for (const SceneObject* o : ancestors) {
        if (change > 0) o->markMovesFollowed();
        const auto [it, added] = mCounts.try_emplace(o, 0);
        it->second += change;
        if (it->second <= 0) mCounts.erase(it);
    }
}

PhysicsSubtrees::Chain* PhysicsSubtrees::chainAbove(const SceneObject& owner) {
    const SceneObject* parent = owner.parent();
    if (!parent) return nullptr;
    std::unique_ptr<Chain>& chain = mChains[parent];
    if (!chain) {
        chain = std::make_unique<Chain>();
        chain->parent = parent;
    } else if (sameAncestors(*parent, chain->ancestors)) {
        return chain.get();
    } else {
        // Moved under other ancestors: every owner sharing it sits under the same parent, so the
        // chain is brought up to date for all of them at once.
        count(chain->ancestors, -1);
    }
    chain->ancestors = ancestorsFrom(*parent);
    count(chain->ancestors, 1);
    return chain.get();
}

void PhysicsSubtrees::release(Chain* chain) {
    if (!chain || --chain->owners > 0) return;
    count(chain->ancestors, -1);
    mChains.erase(chain->parent);
}

void PhysicsSubtrees::add(const SceneObject& owner) {
    if (const auto it = mOwners.find(&owner); it != mOwners.end()) {
        ++it->second.count;
        return;
    }
    owner.markMovesFollowed();
    Chain* chain = chainAbove(owner);
    if (chain) ++chain->owners;
    mOwners.emplace(&owner, Owner{chain, 1});
}

void PhysicsSubtrees::remove(const SceneObject& owner) {
    const auto it = mOwners.find(&owner);
    if (it == mOwners.end() || --it->second.count > 0) return;
    release(it->second.chain);
    mOwners.erase(it);
}

void PhysicsSubtrees::refresh(const SceneObject& owner) {
    const auto it = mOwners.find(&owner);
    if (it == mOwners.end()) return;
    Chain* now = chainAbove(owner);
    if (now == it->second.chain) return;
    if (now) ++now->owners;
    release(it->second.chain);
    it->second.chain = now;
}

}  // namespace engine
