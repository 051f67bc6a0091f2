/*
 * Keeps the objects of one scene, and sorted lists of the components whose frame hooks can run.
 * Objects are created as roots and then parented. Components get a rising order number when
 * registered, and that number fixes their place in the frame walks. Destruction has two stages:
 * destroy only marks, and flushDestroyed later runs the teardown and frees the memory, so pointers
 * held during a frame stay valid until then. Changes to objects, components or parents raise a
 * version counter that cached lookups compare against. Copies and whole scenes are built while the
 * scene is not live, then woken in two passes, with every Awake before any enabling.
 */
#include "scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/registry/type_info.h"
#include "platform/time/game_time.h"
#include "platform/time/scheduler.h"

namespace engine {

Scene::Scene(SceneContext context, std::string name) : mContext(std::move(context)), mName(std::move(name)) {}

// This runs no teardown callbacks on the components; unload does that and has to come first where
// they are wanted.
Scene::~Scene() {
    // Children first would not matter: transforms only hold raw pointers. Objects go all at once.
    mComponents.clear();
    mRoots.clear();
    mObjects.clear();
}

// The object joins the root list even when a parent is given; the setParent call then reports back
// through onParentChanged, which takes it out again. The scene owns the object, and the returned
// reference stays good when mObjects grows because each object has its own allocation.
SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    mObjects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *mObjects.back();
    mRoots.push_back(&object);
    structureChanged();
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

// A stamp holds only for the same scene at the same version. Version numbers are counted per
// scene, so two scenes can show equal numbers, and the pointer comparison tells them apart.
bool StructureStamp::holds(const Scene& now) const { return scene == &now && version == now.structureVersion(); }

void StructureStamp::take(const Scene& now) {
    scene = &now;
    version = now.structureVersion();
}

// Order numbers only grow and are not reused within a scene, so they identify a component's entry
// in the walks. The number must be set before enterFrameWalks, which searches and inserts by it.
void Scene::registerComponent(Component& component) {
    mComponents.push_back(&component);
    structureChanged();
    component.setFrameOrder(mNextOrder++);
    if (component.isLive()) enterFrameWalks(component);  // moved here from another scene
}

// Finds the walk entries through the component's current order number, so it has to run before
// another scene's registerComponent overwrites that number.
void Scene::unregisterComponent(Component& component) {
    const auto drop = [&](std::vector<Component*>& list) { list.erase(std::remove(list.begin(), list.end(), &component), list.end()); };
    drop(mComponents);
    structureChanged();
    leaveFrameWalks(component);
    drop(mStartQueue);
}

namespace {
// Binary search for the first entry whose order is not below the given one: either the component's
// own entry or the place to insert it. It relies on the entries staying sorted, and emptied
// entries keep their order so that they do.
template <class Entries>
auto findOrder(Entries& entries, std::uint64_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order, [](const auto& e, std::uint64_t o) { return e.order < o; });
}
}  // namespace

// Puts a component in every walk whose hook it uses, at the place its order number gives.
// Inserting into a list that is being walked shifts the entries behind it, so the cursor and bound
// are corrected here.
void Scene::enterFrameWalks(Component& component) {
    const std::uint64_t order = component.frameOrder();
    for (std::size_t slot = 0; slot < 3; ++slot) {
        if (component.isIdle(kSlotHooks[slot])) continue;
        FrameWalk& walk = mWalks[slot];
        auto it = findOrder(walk.entries, order);
        if (it != walk.entries.end() && it->order == order) {
            // Switched off and on again before the entry was tidied away: it keeps its place.
            if (!it->component) --walk.holes;
            it->component = &component;
            continue;
        }
        const auto at = static_cast<std::size_t>(it - walk.entries.begin());
        walk.entries.insert(it, FrameEntry{&component, order});
        if (!walk.walking) continue;
        // Take orders 3, 5, 9 with 5 now running: cursor 2, bound 3. Order 4 goes in at index 1,
        // so cursor and bound move to 3 and 4 and 9 is still next. Without the shift, 5 would run
        // twice. Order 7 goes in at index 2 and only the bound grows, so it runs next. Order 12,
        // created during a walk with joinedBefore 12, lands at index 3 and stays outside the
        // bound.
        if (at < walk.cursor) {
            ++walk.cursor;  // behind the walk: its turn has passed
            ++walk.bound;
        } else if (at < walk.bound || order < walk.joinedBefore) {
            ++walk.bound;  // ahead of the walk, and in the scene when it began: it runs in this walk
        }
    }
}

void Scene::leaveFrameWalks(Component& component) {
    for (const unsigned hook : kSlotHooks) leaveFrameWalk(component, hook);
}

// Empties the entry instead of erasing it, so the indices of a walk in progress stay valid. The
// pointer check also catches an entry that is already empty, which keeps a second call from
// counting the hole twice.
void Scene::leaveFrameWalk(Component& component, unsigned hook) {
    FrameWalk& walk = mWalks[hookSlot(hook)];
    auto it = findOrder(walk.entries, component.frameOrder());
    if (it == walk.entries.end() || it->component != &component) return;
    it->component = nullptr;
    ++walk.holes;
}

// Erasing shifts indices, so this must not run on a list while it is being walked. It also calls
// into the remaining components, so it has to run before destroyed ones are freed.
void Scene::compactFrameWalk(std::size_t slot) {
    const unsigned hook = kSlotHooks[slot];
    FrameWalk& walk = mWalks[slot];
    // Besides the holes, this drops components that have become idle for this hook since they
    // joined.
    std::erase_if(walk.entries, [hook](const FrameEntry& e) { return !e.component || e.component->isIdle(hook); });
    walk.holes = 0;
    // A scene's thousands of trigger cells all join and then leave at their first frame: give their
    // room back rather than keep three idle entries' worth for every cell.
    if (walk.entries.capacity() > 2 * walk.entries.size() + 256) walk.entries.shrink_to_fit();
}

// A component that has gone idle counts as out, even while its entry still waits to be compacted.
bool Scene::inFrameWalk(unsigned hook, const Component& component) const {
    const auto& entries = mWalks[hookSlot(hook)].entries;
    auto it = findOrder(entries, component.frameOrder());
    return it != entries.end() && it->component == &component && !component.isIdle(hook);
}

// Counts filled entries, including components that went idle and have not been compacted yet.
std::size_t Scene::frameWalkSize(unsigned hook) const {
    const FrameWalk& walk = mWalks[hookSlot(hook)];
    return walk.entries.size() - walk.holes;
}

// Looks up the dynamic type of the object, so a component passed by its base class still finds its
// own registered type.
const TypeInfo* Scene::typeFor(const Component& component) const { return mContext.registry.find(std::type_index(typeid(component))); }

// Keeps mRoots equal to the set of parentless objects. A move from one parent to another changes
// only the version.
void Scene::onParentChanged(SceneObject& object, bool wasRoot) {
    structureChanged();
    const bool isRoot = object.transform().parent() == nullptr;
    if (wasRoot && !isRoot) {
        // Search from the back: a new object given a parent is the latest root, so building a scene stays linear.
        const auto it = std::find(mRoots.rbegin(), mRoots.rend(), &object);
        // A reverse iterator's base points one past its element, hence the step: with roots A, B,
        // C and a match on C, it.base() is the end and next(it).base() is C.
        if (it != mRoots.rend()) mRoots.erase(std::next(it).base());
    } else if (!wasRoot && isRoot) {
        mRoots.push_back(&object);
    }
}

void Scene::notifyTransformChanged(SceneObject& object) {
    if (mContext.transformChanged) mContext.transformChanged(object);
}

// The scheduler is handed the current game clock along with the delay, as it is for sequences.
void Scene::invoke(Component& target, const std::string& method, double delay) {
    mContext.scheduler.invoke(target, method, mContext.time.gameClock(), delay);
}

void Scene::cancelInvoke(const Component& target, const std::string& method) { mContext.scheduler.cancelInvoke(target, method); }

bool Scene::isInvoking(const Component& target, const std::string& method) const { return mContext.scheduler.isInvoking(target, method); }

void Scene::startSequence(Component& owner, Sequence sequence) {
    mContext.scheduler.start(owner, std::move(sequence), mContext.time.gameClock());
}

void Scene::stopSequences(const Component& owner) { mContext.scheduler.stopSequences(owner); }

// Visits a parent before its children, and siblings in order. Roots and children are pushed in
// reverse because the stack gives back the last one first. A visit that returns false ends the
// whole walk, not just that branch.
void Scene::walkDepthFirst(const std::function<bool(SceneObject&)>& visit) const {
    std::vector<SceneObject*> stack(mRoots.rbegin(), mRoots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!visit(*o)) return;
        const auto& children = o->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
    }
}

SceneObject* Scene::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    walkDepthFirst([&](SceneObject& o) {
        if (o.name() == name) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

// For "A/B/C" the root name is "A" and "B/C" is searched below it. Several roots may share a name,
// so a root without the rest of the path does not end the search.
SceneObject* Scene::find(std::string_view pathOrName) const {
    const std::size_t slash = pathOrName.find('/');
    if (slash == std::string_view::npos) return findByName(pathOrName);
    const std::string_view rootName = pathOrName.substr(0, slash);
    for (SceneObject* root : mRoots) {
        if (root->name() != rootName) continue;
        if (Transform* t = root->transform().find(pathOrName.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

Component* Scene::findComponent(const TypeInfo& type) const {
    return preferActive([&](SceneObject& o) { return componentOfType(o, type); });
}

// Stops at the first match on an active object. Until then it remembers the first inactive match,
// so a search with no active match walks the whole scene.
Component* Scene::preferActive(const std::function<Component*(SceneObject&)>& pick) const {
    Component* inactive = nullptr;
    Component* active = nullptr;
    walkDepthFirst([&](SceneObject& o) {
        if (Component* c = pick(o)) {
            if (o.activeInHierarchy()) {
                active = c;
                return false;
            }
            if (!inactive) inactive = c;
        }
        return true;
    });
    return active ? active : inactive;
}

// Copies one object and then its children recursively, recording each original with its copy. The
// references in the copied fields still point at the originals; instantiate re-points them from
// the recorded pairs once the whole tree exists.
SceneObject& Scene::cloneTree(const SceneObject& original, SceneObject* parent,
                              std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject& copy = createObject(original.name(), parent);
    pairs.emplace_back(&original, &copy);
    copy.setTag(original.tag());
    copy.setActive(original.activeSelf());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    for (const auto& component : original.components()) {
        if (component->isDestroyed()) continue;
        const TypeInfo* type = component->typeInfo();
        if (!ENGINE_CHECK_HOLDS(type && type->create, "a copy of '" + original.path() + "' leaves out a component of no registered type"))
            continue;
        auto clone = type->create();
        clone->setType(type);
        // Each type lists only its own fields, so the chain of bases is followed to copy the
        // inherited ones too.
        for (const TypeInfo* t = type; t; t = t->base) {
            for (const FieldInfo& f : t->fields) f.copy(*clone, *component);
        }
        clone->setEnabled(component->enabled());
        copy.addComponent(std::move(clone));
    }
    for (Transform* child : original.transform().children()) cloneTree(child->object(), &copy, pairs);
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation, SceneObject* parent) {
    // Build the whole copy switched off, so no Awake runs before its references are re-pointed.
    const bool wasLive = mLive;
    mLive = false;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    SceneObject& copy = cloneTree(original, parent, pairs);
    // Restored rather than set to true: a copy made while the scene is still being built stays
    // asleep until goLive wakes everything.
    mLive = wasLive;

    std::unordered_map<const SceneObject*, SceneObject*> objectMap(pairs.begin(), pairs.end());
    RefRemap remap;
    // A reference to an object outside the copied tree is not in the map and stays as it is.
    remap.object = [&](SceneObject* o) {
        const auto it = objectMap.find(o);
        return it == objectMap.end() ? o : it->second;
    };
    remap.component = [&](Component* c) -> Component* {
        const auto it = objectMap.find(&c->gameObject());
        if (it == objectMap.end()) return c;
        const auto& from = c->gameObject().components();
        const auto& to = it->second->components();
        for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
            if (from[i].get() == c) return to[i].get();
        }
        return c;
    };
    for (auto& [from, to] : pairs) {
        for (const auto& component : to->components()) {
            for (const TypeInfo* t = component->typeInfo(); t; t = t->base) {
                for (const FieldInfo& f : t->fields) f.remap(*component, remap);
            }
        }
    }
    // Replaces the pose copied from the original, and does so before waking so that Awake already
    // sees the final place.
    copy.transform().setPositionAndRotation(position, rotation);
    if (mLive) {
        // Now wake the copy exactly as if it had just been switched on.
        std::vector<SceneObject*> order;
        // The pairs were recorded parent first, so parents wake before their children. Every Awake
        // finishes before the first component is enabled, so enabling code can count on the rest
        // of the copy being awake.
        for (auto& [from, to] : pairs) order.push_back(to);
        for (SceneObject* o : order) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components()) c->runAwake();
        }
        for (SceneObject* o : order) {
            for (const auto& c : o->components()) c->refreshEnabledState();
        }
    }
    return copy;
}

// Only marks the object and sets the flag that flushDestroyed looks for; nothing is freed here. A
// second call does nothing.
void Scene::destroy(SceneObject& object) {
    if (object.isDestroyed()) return;
    object.markDestroyed();
    mHasDestroyed = true;
    structureChanged();
}

void Scene::destroy(Component& component) {
    if (component.isDestroyed()) return;
    component.markDestroyed();
    // Listed separately because its object may live on, and flushDestroyed must then remove just
    // this component from the object's own list.
    mDestroyedComponents.push_back(&component);
    mHasDestroyed = true;
    structureChanged();
}

// The live flag is set first, so code run by Awake already finds the scene live. The objects are
// gathered before any of them wakes, because Awake may create objects or change the hierarchy
// under the walk.
void Scene::goLive() {
    mLive = true;
    std::vector<SceneObject*> order;
    walkDepthFirst([&](SceneObject& o) {
        order.push_back(&o);
        return true;
    });
    for (SceneObject* o : order) {
        if (!o->activeInHierarchy()) continue;
        // Indexed with the size read again each time, so a component added by an Awake is reached
        // too and no iterator goes stale.
        for (std::size_t i = 0; i < o->components().size(); ++i) o->components()[i]->runAwake();
    }
    for (SceneObject* o : order) {
        for (std::size_t i = 0; i < o->components().size(); ++i) o->components()[i]->refreshEnabledState();
    }
}

// The flag is set by hand because the objects are marked directly, not through destroy; without it
// flushDestroyed would return at once.
void Scene::unload() {
    for (auto& object : mObjects) object->markDestroyed();
    mHasDestroyed = true;
    flushDestroyed();
}

// The order matters: callbacks first, then the raw pointer lists are cleared, and the owners are
// freed last. The filters ask each pointer whether it is destroyed, so they must run while the
// memory is still there.
bool Scene::flushDestroyed() {
    if (!mHasDestroyed) return false;
    mHasDestroyed = false;
    structureChanged();

    // OnDisable / OnDestroy while everything is still in place, then release.
    std::vector<Component*> dying;
    for (Component* c : mComponents) {
        if (c->isDestroyed()) dying.push_back(c);
    }
    // Runs over a separate list, since a callback may register components and make mComponents
    // reallocate.
    for (Component* c : dying) c->runDestroy();
    const auto isDead = [](Component* c) { return c->isDestroyed(); };
    std::erase_if(mComponents, isDead);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // A list in the middle of its walk is left alone, because compacting would shift entries
        // under its cursor; walkFrameHook compacts it when the walk ends if it has holes.
        if (!mWalks[slot].walking) compactFrameWalk(slot);
    }
    std::erase_if(mStartQueue, isDead);
    // Erasing from the owner's list frees the component. Its owner is still reachable here because
    // objects are released further down.
    for (Component* c : mDestroyedComponents) {
        auto& owned = const_cast<ComponentList&>(c->gameObject().components());
        owned.eraseIf([c](const ComponentList::Slot& p) { return p.get() == c; });
    }
    mDestroyedComponents.clear();

    for (auto& object : mObjects) {
        if (object->isDestroyed()) {
            object->releaseLife();
            // Unhook from a surviving parent; a dying parent goes with it anyway.
            Transform* parent = object->transform().parent();
            // Without this the surviving parent would keep a pointer to a freed child. Detaching
            // makes the object a root for a moment, so the dead roots are filtered out only after
            // this loop.
            if (parent && !parent->object().isDestroyed()) object->transform().setParent(nullptr, false);
        }
    }
    std::erase_if(mRoots, [](SceneObject* o) { return o->isDestroyed(); });
    std::erase_if(mObjects, [](const std::unique_ptr<SceneObject>& o) { return o->isDestroyed(); });
    mContext.scheduler.prune();
    return true;
}

// Expects an object without a parent. The tree is gathered first, then ownership, components and
// pending starts move over one object at a time.
void Scene::moveRootTo(SceneObject& root, Scene& target) {
    if (&target == this) return;
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* child : o->transform().children()) stack.push_back(&child->object());
    }
    for (SceneObject* o : tree) {
        auto it = std::find_if(mObjects.begin(), mObjects.end(), [o](const auto& p) { return p.get() == o; });
        if (it == mObjects.end()) continue;
        target.mObjects.push_back(std::move(*it));
        mObjects.erase(it);
        o->moveToScene(target);
        for (const auto& c : o->components()) {
            // Has to be read before unregisterComponent, which takes the component out of this
            // scene's start queue; otherwise its Start would be lost in the move.
            const bool waitingToStart = std::find(mStartQueue.begin(), mStartQueue.end(), c.get()) != mStartQueue.end();
            unregisterComponent(*c);
            target.registerComponent(*c);
            if (waitingToStart) target.queueStart(*c);
        }
    }
    // No parent changes in this move, so onParentChanged does not run and both root lists are
    // updated by hand.
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &root), mRoots.end());
    target.mRoots.push_back(&root);
}

}  // namespace engine
