// The ad manager's rewarded videos: loading and showing the primary one, paying its reward by
// `type`, and calling the screen that asked back in the current scene.
#include "ads/ads_manager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "state/stored_keys.h"

namespace game {

namespace ads = engine::ads;

namespace {

constexpr char kMainMenu[] = "MainMenuController";
constexpr char kVehicleSelection[] = "CharacterSelector";
constexpr int kCoinRewardAmount = 500;

// 1 to 4 for "Tractor_Lock1" to "Tractor_Lock4", else 0.
int vehicleOfRewardType(const std::string& type) {
    static constexpr char kPrefix[] = "Tractor_Lock";
    if (type.size() != sizeof(kPrefix) || type.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0) return 0;
    const char digit = type.back();
    return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

}  // namespace

engine::Component* AdsManager::screen(const char* typeName) const {
    // Only the current scene: a screen the player has left is never called back.
    const engine::TypeInfo* info = runtime().registry().find(typeName);
    return info ? runtime().activeScene().findComponent(*info) : nullptr;
}

void AdsManager::callScreen(const char* typeName, const char* method) {
    engine::Component* target = screen(typeName);
    if (!target) {
        runtime().log().info(std::string("No ") + typeName + " in the current scene to call " + method + " on.");
        return;
    }
    engine::callMethod(*target, method, engine::MethodArg::none(), runtime().log());
}

void AdsManager::LoadRewardedAd() {
    if (!services().ads) return;
    if (rewardedAd) rewardedAd->destroy();  // the handle keeps pointing at it until a new video replaces it
    runtime().log().info("Loading rewarded ad.");
    const ads::AdRequest request;
    const std::string& unit = isTestMode ? ads::PrimaryNetwork::testUnit(ads::AdFormat::Rewarded) : rewardAdId;
    const unsigned load = ++mRewardedLoads;
    engine::Ref<AdsManager> self(this);
    sdk().primary().loadRewarded(unit, request, [self, load](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
        if (!self) return;
        engine::Log& log = self->runtime().log();
        if (load != self->mRewardedLoads) {
            log.info("Ignored the result of a rewarded load that a newer load replaced.");
            if (ad) ad->destroy();
            return;
        }
        if (error || !ad) {
            log.error(error ? "Rewarded ad failed to load an ad with error : " + error->toString()
                            : "Unexpected error: Rewarded load event fired with null ad and null error.");
            self->scheduleRetry(self->mRewardedRetry, "rewarded video", [self, load] {
                if (self && load == self->mRewardedLoads) self->LoadRewardedAd();
            });
            return;
        }
        self->mRewardedRetry.succeeded();
        log.info("Rewarded ad loaded with response : " + ad->responseInfo());
        self->rewardedAd = ad;
        self->RegisterEventHandlers(ad);
    });
}

bool AdsManager::isCurrentRewarded(const ads::RewardedAd* ad, const char* event) {
    if (ad == rewardedAd.get() && !ad->released()) return true;
    runtime().log().info(std::string("Ignored the ") + event + " event of a rewarded ad that was released or replaced.");
    return false;
}

void AdsManager::RegisterEventHandlers(const std::shared_ptr<ads::RewardedAd>& ad) {
    engine::Ref<AdsManager> self(this);
    const ads::RewardedAd* raw = ad.get();  // the ad owns these handlers: no owning capture
    ad->events.paid = [self, raw](const ads::AdValue& value) {
        if (self && self->isCurrentRewarded(raw, "paid"))
            self->runtime().log().info(fmt::format("Rewarded ad paid {0} {1}.", value.value, value.currencyCode));
    };
    ad->events.impression = [self, raw] {
        if (self && self->isCurrentRewarded(raw, "impression")) self->runtime().log().info("Rewarded ad recorded an impression.");
    };
    ad->events.clicked = [self, raw] {
        if (self && self->isCurrentRewarded(raw, "click")) self->runtime().log().info("Rewarded ad was clicked.");
    };
    ad->events.opened = [self, raw] {
        if (self && self->isCurrentRewarded(raw, "opened")) self->runtime().log().info("Rewarded ad full screen content opened.");
    };
    ad->events.closed = [self, raw] {
        if (!self || !self->isCurrentRewarded(raw, "closed")) return;
        self->runtime().log().info("Rewarded ad full screen content closed.");
        self->LoadRewardedAd();
    };
    ad->events.failedToOpen = [self, raw](const ads::AdError& error) {
        if (!self || !self->isCurrentRewarded(raw, "failed-to-open")) return;
        self->runtime().log().error("Rewarded ad failed to open full screen content with error : " + error.toString());
        self->LoadRewardedAd();
    };
}

void AdsManager::LogResponseInfoRewarded() {
    if (rewardedAd) runtime().log().info(rewardedAd->responseInfo());
}

void AdsManager::ShowRewardedAdPrimary() {
    traceRequest("ShowRewardedAdPrimary type \"" + type + "\"");
    if (rewardedAd && rewardedAd->canShowAd()) {
        runtime().log().info("Showing rewarded ad.");
        engine::Ref<AdsManager> self(this);
        // The reward belongs to this show, even if the video is released (on its close) before it
        // arrives; it is paid once.
        auto paid = std::make_shared<bool>(false);
        rewardedAd->show([self, paid](const ads::Reward& reward) {
            if (!self || *paid) return;
            *paid = true;
            self->runtime().log().info(fmt::format("Rewarded ad granted a reward: {0} {1}", reward.amount, reward.type));
            self->RewardUser(reward.amount, reward.type);
        });
        return;
    }
    runtime().log().error("Rewarded ad is not ready yet.");
    if (type == kCoinRewardVideo)
        callScreen(kMainMenu, "RewardedADNot");
    else if (vehicleOfRewardType(type) != 0)
        callScreen(kVehicleSelection, "RewardedADNot");
}

void AdsManager::RewardUser(double /*amount*/, const std::string& /*rewardType*/) {
    engine::SettingsStore& prefs = *services().prefs;
    if (type == kCoinRewardVideo) {
        // A balance already near the top of the stored range (a hand-edited store) stays at the top
        // instead of wrapping round to a negative one.
        const long long balance = static_cast<long long>(prefs.getInt(keys::kCoins)) + kCoinRewardAmount;
        prefs.setInt(keys::kCoins, static_cast<int>(std::min<long long>(balance, std::numeric_limits<int>::max())));
        callScreen(kMainMenu, "ShowCoins");
        return;
    }
    const int vehicle = vehicleOfRewardType(type);
    if (vehicle == 0) return;
    if (screen(kVehicleSelection)) {
        // The screen unlocks the vehicle it shows now, which may not be the one the type names.
        callScreen(kVehicleSelection, "VideoUnlock");
        return;
    }
    // The player left the vehicle selection while the video played: the unlock is still paid, for
    // the vehicle the type names, so a watched video is never lost.
    prefs.setInt(keys::vehicleUnlocked(vehicle), keys::kUnlocked);
    runtime().log().info(fmt::format("No vehicle selection in the current scene: vehicle {0} stored as unlocked.", vehicle));
}

void AdsManager::ShowSecondaryRewarded() {
    traceRequest("ShowSecondaryRewarded");
    if (isSecondaryRewardedReady) showSecondary(secondaryRewardedPlacement);
}

void AdsManager::GiveReward() {
    // A hook for a completed secondary rewarded video; no reward is attached to it.
    if (rewarded_string == "") return;
}

}  // namespace game
