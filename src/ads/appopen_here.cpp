/*
 * Runs one full-screen ad from request to display. Start checks the privacy notice, fills in
 * missing settings and asks for the load; the load's callback then stores the ad, sets its expiry,
 * shows it and attaches the event handlers. Load and event callbacks reach the component through a
 * Ref that they test first, because the component may be gone by then. Outcomes go to the log
 * only.
 */
#include "ads/appopen_here.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "state/stored_keys.h"

namespace game {

namespace ads = engine::ads;

appopenHere::appopenHere() : APPOPEN_TIMEOUT(std::chrono::hours(4)) {}
appopenHere::~appopenHere() = default;

ads::AdsSdk* appopenHere::sdk() const { return services().ads; }

void appopenHere::Start() {
    if (!sdk()) return;
    // A first start asks before it advertises: nothing full-screen comes before the privacy notice
    // has been answered, so the app-open ad waits for the next start.
    if (services().prefs && services().prefs->getInt(keys::kPolicy) != keys::kPolicyAccepted) {
        PrintStatus("App open ad not requested: the privacy notice has not been accepted yet.");
        return;
    }
    // A value set in the scene wins; the configuration fills only an empty one.
    if (adUnitId.empty()) adUnitId = sdk()->configured("appOpenAdUnitId");
    if (keyword.empty()) keyword = sdk()->configured("appOpenKeyword");
    // Either source can turn test mode on, and neither can turn it off for the other.
    isTestMode = isTestMode || sdk()->testMode();
    RequestAndLoadAppOpenAd();
}

ads::AdRequest appopenHere::CreateAdRequest() const {
    ads::AdRequest request;
    request.keywords.push_back(keyword);
    return request;
}

void appopenHere::RequestAndLoadAppOpenAd() {
    if (!sdk()) return;
    // The old ad goes before the new one is asked for, so the component holds no ad while loading,
    // nor after a failed load.
    DestroyAppOpenAd();
    const std::string& unit = isTestMode ? ads::PrimaryNetwork::testUnit(ads::AdFormat::AppOpen) : adUnitId;
    engine::Ref<appopenHere> self(this);
    sdk()->primary().loadAppOpen(unit, ads::ScreenOrientation::Landscape, CreateAdRequest(),
                                 [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
                                     if (!self) return;  // the scene is gone; so is the component's part
                                     if (error) {
                                         self->PrintStatus("App open ad failed to load with error: " + error->message);
                                         return;
                                     }
                                     // Covers a callback that brings neither an ad nor an error.
                                     if (!ad) {
                                         self->PrintStatus("App open ad failed to load.");
                                         return;
                                     }
                                     self->PrintStatus("App Open ad loaded. Please background the app and return.");
                                     self->appOpenAd = ad;
                                     // Must be set before the show below, which checks it: the
                                     // initial value is the clock's epoch, so the new ad would
                                     // count as expired. An ad loaded at 10:00 can be shown until
                                     // just before 14:00.
                                     self->appOpenExpireTime = Clock::now() + self->APPOPEN_TIMEOUT;
                                     self->ShowAppOpenAd();
                                     self->RegisterEventHandlers();
                                 });
}

bool appopenHere::IsAppOpenAdAvailable() const { return appOpenAd && appOpenAd->canShowAd() && Clock::now() < appOpenExpireTime; }

// Does nothing, and logs nothing, when the ad is missing, not showable or expired.
void appopenHere::ShowAppOpenAd() {
    if (IsAppOpenAdAvailable()) appOpenAd->show();
}

void appopenHere::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->destroy();
    // Emptying the handle also makes the handlers of the destroyed ad ignore late events, since
    // their pointer no longer matches.
    appOpenAd.reset();
}

void appopenHere::RegisterEventHandlers() {
    // Subscribed after the show was asked for: its events reach us at the next frame boundary.
    engine::Ref<appopenHere> self(this);
    // Used only for comparison, never dereferenced. The ad holds these handlers, so an owning
    // capture would form a cycle and keep it alive.
    const ads::AppOpenAd* raw = appOpenAd.get();
    // Gives the component only while it exists and still holds the ad the event came from,
    // otherwise null. Each handler keeps its own copy of this check.
    auto current = [self, raw]() -> appopenHere* {
        if (!self) return nullptr;
        if (self->appOpenAd.get() != raw) {
            self->runtime().log().info("Ignored an event of an app-open ad that was released or replaced.");
            return nullptr;
        }
        return self.get();
    };
    ads::FullScreenEvents& events = appOpenAd->events;
    events.opened = [current] {
        if (auto* s = current()) s->PrintStatus("App open ad opened.");
    };
    events.closed = [current] {
        if (auto* s = current()) s->PrintStatus("App open ad closed.");
    };
    events.impression = [current] {
        if (auto* s = current()) s->PrintStatus("App open ad recorded an impression.");
    };
    events.clicked = [current] {
        if (auto* s = current()) s->PrintStatus("App open ad recorded a click.");
    };
    events.failedToOpen = [current](const ads::AdError& error) {
        if (auto* s = current()) s->PrintStatus("App open ad failed to show with error: " + error.message);
    };
    events.paid = [current](const ads::AdValue& value) {
        if (auto* s = current())
            s->PrintStatus(
                fmt::format("{0} (currency: {1}, value: {2}", "App open ad received a paid event.", value.currencyCode, value.value));
    };
}

void appopenHere::PrintStatus(const std::string& message) { runtime().log().info(message); }

}  // namespace game
