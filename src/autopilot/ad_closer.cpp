/*
 * Stays registered as a runtime hook for its own lifetime and handles one ad at a time at frame
 * end: a newly shown ad starts a wait on the unscaled clock, and once that has run out its button
 * is tapped, and the tap is counted and reported.
 */
#include "autopilot/ad_closer.h"

#include "autopilot/play_report.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/touch/touch_screen.h"

namespace game::autopilot {

namespace {
constexpr double kLookingSeconds = 1.0;  // real seconds a full-screen ad is watched before its X is tapped
}

AdCloser::AdCloser(engine::Runtime& runtime, PlayReport& report) : mRuntime(runtime), mReport(report) { mRuntime.addHooks(*this); }

AdCloser::~AdCloser() { mRuntime.removeHooks(*this); }

void AdCloser::onFrameEnd() {
    const engine::Services& services = mRuntime.services();
    if (!services.ads || !services.touch) return;
    const engine::ads::ShownAd* shown = services.ads->screen().shown();
    if (!shown) {
        mSeen = nullptr;
        return;
    }
    const double now = mRuntime.time().unscaledClock();
    if (shown != mSeen) {
        mSeen = shown;
        mSeenAt = now;
        return;
    }
    if (now - mSeenAt < kLookingSeconds) return;
    const bool form = shown->kind == engine::ads::ShownKind::ConsentForm;
    const std::string what = engine::ads::shownKindName(shown->kind);
    // A tap that does not land leaves mSeen and mSeenAt alone, so the next frame tries again
    // without a new wait.
    if (!services.touch->tapAdButton(form ? engine::ads::AdRect::Role::Accept : engine::ads::AdRect::Role::Close)) return;
    ++mClosed;
    mSeen = nullptr;
    mReport.line(form ? "answered the consent form: accept" : "closed the full-screen " + what + " ad with its X");
}

}  // namespace game::autopilot
