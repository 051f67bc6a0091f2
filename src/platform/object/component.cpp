#include "component.h"

#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "scene_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return mOwner->transform(); }

Runtime& Component::runtime() const { return mOwner->scene().runtime(); }

Services& Component::services() const { return runtime().services(); }

void Component::attach(SceneObject& owner, const TypeInfo* type) {
    mOwner = &owner;
    if (!mType) mType = type;
}

bool Component::isActiveAndEnabled() const { return mEnabled && !mDestroyed && mOwner && mOwner->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (mOwner && mOwner->scene().isLive()) refreshEnabledState();
}

void Component::setFrameHookSuspended(unsigned hook, bool suspended) {
    const unsigned before = mSuspendedHooks;
    mSuspendedHooks = suspended ? (mSuspendedHooks | hook) : (mSuspendedHooks & ~hook);
    if (mSuspendedHooks == before || !mLiveState || !mOwner) return;
    if (suspended) {
        mOwner->scene().leaveFrameWalk(*this, hook);
    } else {
        mOwner->scene().enterFrameWalks(*this);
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
    mLiveState = live;
    if (live)
        mOwner->scene().enterFrameWalks(*this);
    else
        mOwner->scene().leaveFrameWalks(*this);
    if (live) {
        if (!mStarted) mOwner->scene().queueStart(*this);
        OnEnable();
    } else {
        // A timed sequence ends when its object is switched off, not merely when its component is disabled.
        if (!mOwner->activeInHierarchy()) stopAllSequences();
        OnDisable();
    }
}

void Component::runDestroy() {
    if (mLiveState) {
        mLiveState = false;
        mOwner->scene().leaveFrameWalks(*this);
        OnDisable();
    }
    if (mAwoken) OnDestroy();
    stopAllSequences();
    cancelInvoke();
    releaseLife();
}

void Component::invoke(const std::string& method, float seconds) {
    runtime().scheduler().invoke(*this, method, runtime().time().gameClock() + seconds);
}

void Component::cancelInvoke(const std::string& method) { runtime().scheduler().cancelInvoke(*this, method); }

bool Component::isInvoking(const std::string& method) const { return runtime().scheduler().isInvoking(*this, method); }

void Component::startSequence(Sequence sequence) { runtime().scheduler().start(*this, std::move(sequence), runtime().time().gameClock()); }

void Component::stopAllSequences() { runtime().scheduler().stopSequences(*this); }

}  // namespace engine
