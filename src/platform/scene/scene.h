#pragma once
// The objects of one loaded scene: creation, lookup, copies of template objects and deferred
// destruction. The runtime owns the active scene and a persistent one for objects kept across loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/object_world.h"
#include "scene_context.h"
#include "structure_stamp.h"

namespace engine {

class Component;
class Runtime;
class SceneObject;
struct TypeInfo;

class Scene final : public ObjectWorld {
public:
    Scene(SceneContext context, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return mName; }
    Runtime& runtime() const override { return mContext.runtime; }
    Services& services() const override { return mContext.services; }
    Scene& scene() override { return *this; }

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
    // Every component of a type on any object, active or not, depth first. The list is kept until the
    // scene's structure changes (an object or component added or removed, a parent changed), so a
    // lookup made every frame does not walk thousands of objects: filter it for what is switched on.
    template <class T>
    std::vector<T*> componentsOfType() const;
    // Counts the changes of structure: equal counts, the same objects, components and hierarchy.
    std::uint64_t structureVersion() const { return mStructureVersion; }

    // Runtime internals.
    const std::vector<Component*>& components() const { return mComponents; }
    // The frame walks (Component::kFixedUpdateHook, ...) hold only components that can run: live
    // (active and enabled) ones whose hook is not the do-nothing default, in the order they joined
    // the scene. Switching a component off takes it out, switching it on puts it back in its place.
    // During a walk, one switched off is skipped; one switched on ahead of the walk's position runs
    // in it, as does any that was in the scene when the walk began; one created during it waits.
    template <class Fn>
    void walkFrameHook(unsigned hook, Fn&& fn);
    void enterFrameWalks(Component& component) override;
    void leaveFrameWalks(Component& component) override;
    void leaveFrameWalk(Component& component, unsigned hook) override;
    bool inFrameWalk(unsigned hook, const Component& component) const;
    std::size_t frameWalkSize(unsigned hook) const;
    // Components that became active and enabled before their Start; taken by the next Start pass.
    void queueStart(Component& component) override { mStartQueue.push_back(&component); }
    std::vector<Component*> takeStartQueue() { return std::exchange(mStartQueue, {}); }
    bool isLive() const override { return mLive; }
    void goLive();          // Awake and enable everything that is active; the frame loop starts the rest
    void unload();          // OnDestroy for everything; refs read empty afterwards
    bool flushDestroyed();  // removes what was marked this frame; true if anything went
    void registerComponent(Component& component) override;
    const TypeInfo* typeFor(const Component& component) const override;
    void notifyTransformChanged(SceneObject& object) override;
    void onParentChanged(SceneObject& object, bool wasRoot) override;
    // Delayed calls and sequences of this scene's components, on the runtime's scheduler.
    void invoke(Component& target, const std::string& method, double delay) override;
    void cancelInvoke(const Component& target, const std::string& method) override;
    bool isInvoking(const Component& target, const std::string& method) const override;
    void startSequence(Component& owner, Sequence sequence) override;
    void stopSequences(const Component& owner) override;
    // Moves a root object and its children into `target` (objects kept across scene loads).
    void moveRootTo(SceneObject& root, Scene& target);

private:
    void walkDepthFirst(const std::function<bool(SceneObject&)>& visit) const;
    // The first component `pick` finds on an active object, depth first, else the first on any object.
    Component* preferActive(const std::function<Component*(SceneObject&)>& pick) const;
    SceneObject& cloneTree(const SceneObject& original, SceneObject* parent,
                           std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);

    static std::size_t hookSlot(unsigned hook) { return hook == 1 ? 0 : hook == 2 ? 1 : 2; }
    static constexpr unsigned kSlotHooks[3] = {1, 2, 4};
    void unregisterComponent(Component& component);

    struct FrameEntry {
        Component* component;  // empty once switched off, until the walk ends
        std::uint64_t order;
    };
    struct FrameWalk {
        std::vector<FrameEntry> entries;  // sorted by order
        std::size_t holes = 0;
        bool walking = false;
        std::size_t cursor = 0;          // the next entry the walk visits
        std::size_t bound = 0;           // where the walk stops
        std::uint64_t joinedBefore = 0;  // components that joined before the walk began run in it
    };
    void compactFrameWalk(std::size_t slot);
    void structureChanged() { ++mStructureVersion; }

    struct TypeLookup {
        std::uint64_t version = 0;
        std::vector<Component*> components;
    };

    SceneContext mContext;
    std::string mName;
    bool mLive = false;
    bool mHasDestroyed = false;
    std::vector<std::unique_ptr<SceneObject>> mObjects;
    std::vector<SceneObject*> mRoots;
    std::vector<Component*> mComponents;  // creation order: the order of the frame walks
    std::vector<Component*> mDestroyedComponents;
    FrameWalk mWalks[3];  // FixedUpdate, Update, LateUpdate
    std::uint64_t mNextOrder = 1;
    std::vector<Component*> mStartQueue;
    std::uint64_t mStructureVersion = 1;
    mutable std::unordered_map<std::type_index, TypeLookup> mTypeLookups;
};

}  // namespace engine

#include "platform/object/component.h"
#include "platform/object/scene_object.h"

namespace engine {

template <class Fn>
void Scene::walkFrameHook(unsigned hook, Fn&& fn) {
    const std::size_t slot = hookSlot(hook);
    FrameWalk& walk = mWalks[slot];
    walk.walking = true;
    walk.cursor = 0;
    walk.bound = walk.entries.size();
    walk.joinedBefore = mNextOrder;
    bool sawIdle = false;
    // By index, re-read every time: entries may be added or emptied by what the components do.
    while (walk.cursor < walk.bound) {
        Component* c = walk.entries[walk.cursor++].component;
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*c);
        sawIdle = sawIdle || c->isIdle(hook);
    }
    walk.walking = false;
    if (sawIdle || walk.holes > 0) compactFrameWalk(slot);
}

}  // namespace engine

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

template <class T>
std::vector<T*> Scene::componentsOfType() const {
    TypeLookup& lookup = mTypeLookups[std::type_index(typeid(T))];
    if (lookup.version != mStructureVersion) {
        lookup.components.clear();
        for (T* c : findComponents<T>(true)) lookup.components.push_back(c);
        lookup.version = mStructureVersion;
    }
    std::vector<T*> out;
    out.reserve(lookup.components.size());
    for (Component* c : lookup.components) out.push_back(static_cast<T*>(c));
    return out;
}

}  // namespace engine
