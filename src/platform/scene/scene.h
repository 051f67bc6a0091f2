#pragma once
// The objects of one loaded scene: creation, lookup, copies of template objects and deferred
// destruction. The runtime owns the active scene and a persistent one for objects kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Component;
class Runtime;
class SceneObject;
struct TypeInfo;

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return mName; }
    Runtime& runtime() const { return mRuntime; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of `original` and its children with their components and field values; references that
    // point inside the copied tree point at the copies.
    SceneObject& instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    // Marks an object (with its children) or one component; they go at the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);

    const std::vector<SceneObject*>& roots() const { return mRoots; }
    std::size_t objectCount() const { return mObjects.size(); }
    // "A/B/C" is a path of names from a root; a single name is the first object with that name,
    // depth first, active or not.
    SceneObject* find(std::string_view pathOrName) const;
    SceneObject* findByName(std::string_view name) const;
    // The component of a type on an active object (first, depth first), else on any object.
    Component* findComponent(const TypeInfo& type) const;
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;

    // Runtime internals.
    const std::vector<Component*>& components() const { return mComponents; }
    // The components that may still use a frame hook (Component::kUpdateHook, ...), in creation order.
    const std::vector<Component*>& hookList(unsigned hook) const { return mHookLists[hookSlot(hook)]; }
    // Drops the components whose default (do-nothing) hook has run.
    void dropIdle(unsigned hook);
    // Components that became active and enabled before their Start; taken by the next Start pass.
    void queueStart(Component& component) { mStartQueue.push_back(&component); }
    std::vector<Component*> takeStartQueue() { return std::exchange(mStartQueue, {}); }
    bool isLive() const { return mLive; }
    void goLive();  // Awake and enable everything that is active; the frame loop starts the rest
    void unload();  // OnDestroy for everything; refs read empty afterwards
    bool flushDestroyed();  // removes what was marked this frame; true if anything went
    void registerComponent(Component& component);
    const TypeInfo* typeFor(const Component& component) const;
    void notifyTransformChanged(SceneObject& object);
    void onParentChanged(SceneObject& object, bool wasRoot);
    // Moves a root object and its children into `target` (objects kept across scene loads).
    void moveRootTo(SceneObject& root, Scene& target);

private:
    void walkDepthFirst(const std::function<bool(SceneObject&)>& visit) const;
    // The first component `pick` finds on an active object, depth first, else the first on any object.
    Component* preferActive(const std::function<Component*(SceneObject&)>& pick) const;
    SceneObject& cloneTree(const SceneObject& original, SceneObject* parent,
                           std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);

    static std::size_t hookSlot(unsigned hook) { return hook == 1 ? 0 : hook == 2 ? 1 : 2; }
    void unregisterComponent(Component& component);

    Runtime& mRuntime;
    std::string mName;
    bool mLive = false;
    bool mHasDestroyed = false;
    std::vector<std::unique_ptr<SceneObject>> mObjects;
    std::vector<SceneObject*> mRoots;
    std::vector<Component*> mComponents;  // creation order: the order of the frame walks
    std::vector<Component*> mDestroyedComponents;
    std::vector<Component*> mHookLists[3];  // FixedUpdate, Update, LateUpdate
    std::vector<Component*> mStartQueue;
};

} // namespace engine

#include "platform/object/scene_object.h"
#include "platform/object/component.h"
#include <functional>

namespace engine {

template <class T>
T* Scene::findComponent() const {
    return static_cast<T*>(preferActive([](SceneObject& o) -> Component* { return o.getComponent<T>(); }));
}

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    walkDepthFirst([&](SceneObject& o) {
        if (includeInactive || o.activeInHierarchy()) {
            for (T* c : o.getComponents<T>()) out.push_back(c);
        }
        return true;
    });
    return out;
}

} // namespace engine
