#pragma once
// The component base: lifecycle hooks that do nothing by default, the enabled flag, owner access
// and the runtime's services.
//
// When hooks run (see frame.md for the whole frame):
//   Awake          once, when the object is first active in the hierarchy (at load, or when switched on)
//   OnEnable/OnDisable  when the component becomes active-and-enabled, or stops being so
//   Start          once, before the first FixedUpdate/Update, in the frame after it became active-and-enabled
//   FixedUpdate    every fixed step of 0.02 s of game time (none at time scale 0)
//   Update         every frame;  LateUpdate after delayed calls and sequences
//   OnTrigger*/OnCollision*  after each physics step, for this object's colliders and those of its
//                  rigid body's children
//   OnDestroy      when the object or component is removed at the end of a frame, or its scene unloads
// Hooks may switch objects on and off, destroy them and ask for scene loads; none of that breaks the
// walk in progress.
#include <coroutine>
#include <cstdint>
#include <string>

#include "handle.h"
#include "sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Runtime;
class Collider;
struct Collision;
struct TypeInfo;
struct Services;

class Component {
public:
    static constexpr unsigned kFixedUpdateHook = 1;
    static constexpr unsigned kUpdateHook = 2;
    static constexpr unsigned kLateUpdateHook = 4;
    static constexpr unsigned kTriggerEnterHook = 8;
    static constexpr unsigned kTriggerStayHook = 16;
    static constexpr unsigned kTriggerExitHook = 32;
    static constexpr unsigned kCollisionEnterHook = 64;
    static constexpr unsigned kCollisionStayHook = 128;

    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The default frame hooks note that they do nothing, so the runtime stops calling them: a field of
    // 100 000 trigger cells costs the frame nothing. An override must not call these base versions.
    virtual void FixedUpdate() { mIdleHooks |= kFixedUpdateHook; }
    virtual void Update() { mIdleHooks |= kUpdateHook; }
    virtual void LateUpdate() { mIdleHooks |= kLateUpdateHook; }
    // The contact hooks note it too, so contact delivery passes over the components that ignore a kind
    // of contact (a vehicle's dozen components for each crop plant it stands in).
    virtual void OnTriggerEnter(Collider& /*other*/) { mIdleHooks |= kTriggerEnterHook; }
    virtual void OnTriggerStay(Collider& /*other*/) { mIdleHooks |= kTriggerStayHook; }
    virtual void OnTriggerExit(Collider& /*other*/) { mIdleHooks |= kTriggerExitHook; }
    virtual void OnCollisionEnter(const Collision& /*collision*/) { mIdleHooks |= kCollisionEnterHook; }
    virtual void OnCollisionStay(const Collision& /*collision*/) { mIdleHooks |= kCollisionStayHook; }
    virtual void OnDestroy() {}

    SceneObject& gameObject() const { return *mOwner; }
    Transform& transform() const;
    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return mStarted; }
    bool hasAwoken() const { return mAwoken; }
    // Its default hook ran, or it has stepped out of that frame walk for now.
    bool isIdle(unsigned hook) const { return ((mIdleHooks | mSuspendedHooks) & hook) != 0; }
    // Takes the component out of a frame walk (kUpdateHook, ...) while it has nothing to do there, and
    // puts it back in its place: for components idle for long stretches, such as an animator whose
    // clip has ended. A component switched on again stays out of the walks it stepped out of.
    void setFrameHookSuspended(unsigned hook, bool suspended);
    bool isDestroyed() const { return mDestroyed; }
    const TypeInfo* typeInfo() const { return mType; }
    LifeToken lifeToken() const { return lifeTokenOnDemand(mLife, mLifeReleased); }

    Runtime& runtime() const;
    Services& services() const;

    // Calls a registered method of this component by name after `seconds` of game time. A method
    // its type does not register (taking no argument) is reported now and never called; a negative
    // delay is reported and the call runs in the next pass.
    void invoke(const std::string& method, float seconds);
    void cancelInvoke(const std::string& method = {});
    bool isInvoking(const std::string& method) const;
    // Runs a timed sequence owned by this component; it ends when the component is destroyed or its
    // object is switched off.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    // Its place in the frame walks: the order it joined its scene.
    std::uint64_t frameOrder() const { return mFrameOrder; }
    bool isLive() const { return mLiveState; }

private:
    // The runtime's side: the scene, its objects and builder, the registry, the frame driver and
    // the contact dispatch drive a component's life through these; game code never does.
    friend class SceneObject;
    friend class Scene;
    friend class SceneBuilder;
    friend class Registry;
    friend class Runtime;
    friend class ContactTracker;
    void attach(SceneObject& owner, const TypeInfo* type);
    void runAwake();
    void runStart();
    void refreshEnabledState();
    void markDestroyed() { mDestroyed = true; }
    void runDestroy();  // OnDisable if it was live, OnDestroy if it woke, then refs read empty
    void releaseLife() {
        mLife.reset();
        mLifeReleased = true;
    }
    void setType(const TypeInfo* type) { mType = type; }
    void setFrameOrder(std::uint64_t order) { mFrameOrder = order; }

protected:
    // For a type that never runs these frame hooks (a collider): it never joins their walks, which a
    // field's thousands of cells would fill at load only to leave at their first frame. Its
    // subclasses must not override them.
    void declareIdle(unsigned hooks) { mIdleHooks = static_cast<std::uint8_t>(mIdleHooks | hooks); }

private:
    // The pointers first and the flags last, in 48 bytes with no padding: a field has a collider for
    // each of its cells.
    SceneObject* mOwner = nullptr;
    const TypeInfo* mType = nullptr;
    std::uint64_t mFrameOrder = 0;
    mutable LifeTokenSlot mLife;  // made on demand
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mLiveState = false;  // the last active-and-enabled state reported through OnEnable/OnDisable
    bool mDestroyed = false;
    bool mLifeReleased = false;
    std::uint8_t mIdleHooks = 0;  // the k*Hook bits
    std::uint8_t mSuspendedHooks = 0;
};

}  // namespace engine
