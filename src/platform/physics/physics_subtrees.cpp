#include "physics_subtrees.h"

#include "platform/object/scene_object.h"

namespace engine {

namespace {

std::vector<const SceneObject*> chainOf(const SceneObject& owner) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &owner; o; o = o->parent()) chain.push_back(o);
    return chain;
}

bool sameChain(const SceneObject& owner, const std::vector<const SceneObject*>& chain) {
    std::size_t i = 0;
    for (const SceneObject* o = &owner; o; o = o->parent(), ++i) {
        if (i >= chain.size() || chain[i] != o) return false;
    }
    return i == chain.size();
}

}  // namespace

void PhysicsSubtrees::count(const std::vector<const SceneObject*>& chain, int change) {
    for (const SceneObject* o : chain) {
        const auto [it, added] = mCounts.try_emplace(o, 0);
        it->second += change;
        if (it->second <= 0) mCounts.erase(it);
    }
}

void PhysicsSubtrees::add(const SceneObject& owner) {
    if (mChains.contains(&owner)) return;
    auto& chain = mChains[&owner];
    chain = chainOf(owner);
    count(chain, 1);
}

void PhysicsSubtrees::remove(const SceneObject& owner) {
    const auto it = mChains.find(&owner);
    if (it == mChains.end()) return;
    count(it->second, -1);
    mChains.erase(it);
}

void PhysicsSubtrees::refresh(const SceneObject& owner) {
    const auto it = mChains.find(&owner);
    if (it == mChains.end() || sameChain(owner, it->second)) return;
    count(it->second, -1);
    it->second = chainOf(owner);
    count(it->second, 1);
}

}  // namespace engine
