#pragma once
// A scene object: name, tag, active flag, transform and the components attached to it.
//
// Objects are owned by their scene. Destroying one only marks it; the scene removes it at the end of
// the frame, after which every Ref to it (or to its components) reads empty.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "component_list.h"
#include "handle.h"
#include "object_world.h"
#include "transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject {
public:
    SceneObject(ObjectWorld& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return *mTag; }
    void setTag(std::string tag);
    bool compareTag(const std::string& tag) const { return *mTag == tag; }

    // The object's own flag (what the game switches) and whether it and all its parents are on.
    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void setActive(bool active);

    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }
    SceneObject* parent() const;
    Scene& scene() const { return mWorld->scene(); }
    // Path of names from the root, "A/B/C"; how scene files and the console address objects.
    std::string path() const;

    // Components, in the order they were added.
    const ComponentList& components() const { return mComponents; }
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : mComponents) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !isComponentDying(*c)) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !isComponentDying(*c)) out.push_back(typed);
        }
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (Transform* child : mTransform.children()) {
            if (T* found = child->object().getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (T* found = o->getComponent<T>()) return found;
        }
        return nullptr;
    }

    bool isDestroyed() const { return mDestroyed; }
    LifeToken lifeToken() const { return lifeTokenOnDemand(mLife, mLifeReleased); }
    // Set by a runtime hook on the objects whose moves it follows and on their ancestors (physics:
    // its colliders and bodies), never cleared. Only marked objects report their moves to the hooks,
    // so a moved subtree that never had the mark (an animal's bones) costs one flag.
    void markMovesFollowed() const { mMovesFollowed = true; }
    bool movesFollowed() const { return mMovesFollowed; }

private:
    // The runtime's side: the scene and the transform keep an object's state through these.
    friend class Scene;
    friend class Transform;
    friend class Component;
    ObjectWorld& world() const { return *mWorld; }
    void onTransformChanged();
    void onParentChanged(bool wasRoot);
    void refreshActiveInHierarchy();
    void markDestroyed();
    void releaseLife() {
        mLife.reset();
        mLifeReleased = true;
    }
    void moveToScene(ObjectWorld& world) { mWorld = &world; }

    static bool isComponentDying(const Component& c);

    ObjectWorld* mWorld;
    std::string mName;
    // A scene uses a handful of tags over thousands of objects: each object points into one shared
    // table of them instead of holding a string of its own.
    const std::string* mTag;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyed = false;
    bool mLifeReleased = false;
    mutable bool mMovesFollowed = false;
    Transform mTransform;
    ComponentList mComponents;
    mutable LifeTokenSlot mLife;  // made on demand
};

// Switches an object on or off through a reference; an unset or dead reference is skipped.
inline void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace engine
