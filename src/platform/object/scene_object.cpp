/*
 * Keeps an object's active state in step with its own switch, its parents and its destroyed mark,
 * and turns changes into component hooks. setActive and a change of parent both lead to
 * refreshActiveInHierarchy, which settles this object before its children. An added component is
 * attached and registered first, and wakes at once only on an active object in a live scene.
 */
#include "scene_object.h"

#include <mutex>
#include <unordered_set>

#include "component.h"

namespace engine {

namespace {

// The tags objects have had, never forgotten (they are few); the set's nodes do not move, so an
// object may keep a pointer to its tag.
const std::string& sharedTag(std::string tag) {
    static std::mutex guard;
    static std::unordered_set<std::string> tags;
    const std::lock_guard lock(guard);
    return *tags.insert(std::move(tag)).first;
}

const std::string& untaggedTag() {
    static const std::string& untagged = sharedTag("Untagged");
    return untagged;
}

}  // namespace

SceneObject::SceneObject(ObjectWorld& world, std::string name)
    : mWorld(&world), mName(std::move(name)), mTag(&untaggedTag()), mTransform(*this) {}

void SceneObject::setTag(std::string tag) { mTag = &sharedTag(std::move(tag)); }

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const { return mTransform.parent() ? &mTransform.parent()->object() : nullptr; }

std::string SceneObject::path() const {
    std::string out = mName;
    // Built from the leaf up: "C", then "B/C", then "A/B/C".
    for (const SceneObject* p = parent(); p; p = p->parent()) out = p->mName + "/" + out;
    return out;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    mComponents.push_back(std::move(component));
    // A type set before the call wins; the world is asked only when there is none.
    added.attach(*this, added.typeInfo() ? added.typeInfo() : mWorld->typeFor(added));
    mWorld->registerComponent(added);
    if (mActiveInHierarchy && mWorld->isLive()) {
        added.runAwake();
        added.refreshEnabledState();
    }
    return added;
}

bool SceneObject::isComponentDying(const Component& c) { return c.isDestroyed(); }

void SceneObject::setActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
    const SceneObject* p = parent();
    const bool now = mActiveSelf && (!p || p->mActiveInHierarchy) && !mDestroyed;
    const bool changed = now != mActiveInHierarchy;
    // Stored before any hook runs, so a hook that reads or switches this object sees the new
    // state.
    mActiveInHierarchy = now;
    if (changed && mWorld->isLive()) {
        // Awake first for the whole object, then the enable notifications, as a freshly loaded object gets.
        if (now) {
            // By index with the size read afresh: a hook may add a component, and growing the list
            // would invalidate iterators.
            for (std::size_t i = 0; i < mComponents.size(); ++i) mComponents[i]->runAwake();
        }
        for (std::size_t i = 0; i < mComponents.size(); ++i) mComponents[i]->refreshEnabledState();
    }
    // An unchanged object ends the walk: with B switched off under A, switching A leaves B and its
    // children untouched.
    if (changed) {
        // Index walk: a hook above may add children.
        for (std::size_t i = 0; i < mTransform.childCount(); ++i) mTransform.child(i)->object().refreshActiveInHierarchy();
    }
}

void SceneObject::onTransformChanged() {
    if (mMovesFollowed) mWorld->notifyTransformChanged(*this);
}

void SceneObject::onParentChanged(bool wasRoot) {
    // The new parent is already set here and may be off, so the active state is worked out again.
    mWorld->onParentChanged(*this, wasRoot);
    refreshActiveInHierarchy();
}

void SceneObject::markDestroyed() {
    if (mDestroyed) return;
    for (auto& c : mComponents) c->markDestroyed();
    for (Transform* child : mTransform.children()) child->object().markDestroyed();
    mDestroyed = true;
}

}  // namespace engine
