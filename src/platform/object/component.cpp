/*
 * Carries a component through its life and calls its hooks at each change. mLiveState records the
 * last state acted on, so OnEnable and OnDisable alternate and the world's frame walks match it.
 * Timers, sequences and services are reached through the owner, so attach() has to come before
 * their use.
 */
#include "component.h"

#include "object_world.h"
#include "scene_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return mOwner->transform(); }

Runtime& Component::runtime() const { return mOwner->world().runtime(); }

Services& Component::services() const { return mOwner->world().services(); }

void Component::attach(SceneObject& owner, const TypeInfo* type) {
    mOwner = &owner;
    if (!mType) mType = type;
}

bool Component::isActiveAndEnabled() const { return mEnabled && !mDestroyed && mOwner && mOwner->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Before the world is live, only the flag changes and no hook runs.
    if (mOwner && mOwner->world().isLive()) refreshEnabledState();
}

void Component::setFrameHookSuspended(unsigned hook, bool suspended) {
    const unsigned before = mSuspendedHooks;
    mSuspendedHooks = static_cast<std::uint8_t>(suspended ? (mSuspendedHooks | hook) : (mSuspendedHooks & ~hook));
    // A component that is not live only records the new mask; the walks are not touched.
    if (mSuspendedHooks == before || !mLiveState || !mOwner) return;
    if (suspended) {
        mOwner->world().leaveFrameWalk(*this, hook);
    } else {
        mOwner->world().enterFrameWalks(*this);
    }
}

void Component::runAwake() {
    if (mAwoken || mDestroyed) return;
    mAwoken = true;
    Awake();
}

void Component::runStart() {
    if (mStarted) return;
    mStarted = true;
    Start();
}

void Component::refreshEnabledState() {
    const bool live = isActiveAndEnabled();
    if (live == mLiveState) return;
    // Stored before the hooks run: if OnEnable disables the component, the nested call sees it as
    // live and runs OnDisable.
    mLiveState = live;
    if (live)
        mOwner->world().enterFrameWalks(*this);
    else
        mOwner->world().leaveFrameWalks(*this);
    if (live) {
        if (!mStarted) mOwner->world().queueStart(*this);
        OnEnable();
    } else {
        // A timed sequence ends when its object is switched off, not merely when its component is disabled.
        if (!mOwner->activeInHierarchy()) stopAllSequences();
        OnDisable();
    }
}

// OnDisable runs only for a live component and OnDestroy only for an awoken one. Sequences and
// timers are stopped after both hooks, so any these started end too.
void Component::runDestroy() {
    if (mLiveState) {
        mLiveState = false;
        mOwner->world().leaveFrameWalks(*this);
        OnDisable();
    }
    if (mAwoken) OnDestroy();
    stopAllSequences();
    cancelInvoke();
    releaseLife();
}

void Component::invoke(const std::string& method, float seconds) { mOwner->world().invoke(*this, method, seconds); }

void Component::cancelInvoke(const std::string& method) { mOwner->world().cancelInvoke(*this, method); }

bool Component::isInvoking(const std::string& method) const { return mOwner->world().isInvoking(*this, method); }

void Component::startSequence(Sequence sequence) { mOwner->world().startSequence(*this, std::move(sequence)); }

void Component::stopAllSequences() { mOwner->world().stopSequences(*this); }

}  // namespace engine
