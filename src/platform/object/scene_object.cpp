#include "scene_object.h"

#include "component.h"

namespace engine {

SceneObject::SceneObject(ObjectWorld& world, std::string name) : mWorld(&world), mName(std::move(name)), mTransform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const { return mTransform.parent() ? &mTransform.parent()->object() : nullptr; }

std::string SceneObject::path() const {
    std::string out = mName;
    for (const SceneObject* p = parent(); p; p = p->parent()) out = p->mName + "/" + out;
    return out;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    mComponents.push_back(std::move(component));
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
    mActiveInHierarchy = now;
    if (changed && mWorld->isLive()) {
        // Awake first for the whole object, then the enable notifications, as a freshly loaded object gets.
        if (now) {
            for (std::size_t i = 0; i < mComponents.size(); ++i) mComponents[i]->runAwake();
        }
        for (std::size_t i = 0; i < mComponents.size(); ++i) mComponents[i]->refreshEnabledState();
    }
    if (changed) {
        // Index walk: a hook above may add children.
        for (std::size_t i = 0; i < mTransform.childCount(); ++i) mTransform.child(i)->object().refreshActiveInHierarchy();
    }
}

void SceneObject::onTransformChanged() {
    if (mMovesFollowed) mWorld->notifyTransformChanged(*this);
}

void SceneObject::onParentChanged(bool wasRoot) {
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
