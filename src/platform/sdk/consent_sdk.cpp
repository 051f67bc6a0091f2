/*
 * Keeps the player's consent state and holds ad requests back until it allows them. An update, or
 * the closing of a form, changes the state, then settle() releases the held requests, and only
 * then does the game's callback hear of it. With a device attached the status is read from it;
 * otherwise the behaviour settings supply the report and the form's answer.
 */
#include "consent_sdk.h"

#include "ads_sdk.h"
#include "device_ad_router.h"
#include "platform/core/log.h"

namespace engine::ads {

const char* consentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::NotRequired: return "notrequired";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
    default: return "unknown";
    }
}

void ConsentSdk::update(const ConsentRequestParameters& parameters, Done callback) {
    mParameters = parameters;
    // Holds back new ad requests, whatever the status, until the answer clears it.
    mUpdating = true;
    if (DeviceAdRouter* device = mSdk.device()) {
        return device->updateConsent(parameters, [this, device, callback = std::move(callback)](std::optional<AdError> error) {
            mUpdating = false;
            mUpdateFailed = error.has_value();
            mStatus = device->device().consentStatus();
            settle();
            callback(error);
        });
    }
    // Read now, so a setting changed while the update is under way does not alter its answer.
    const ConsentReport report = mSdk.behaviour().consent;
    mSdk.post(mSdk.behaviour().latency, [this, report, callback = std::move(callback)] {
        mUpdating = false;
        if (report == ConsentReport::Error) {
            mUpdateFailed = true;
            // A failed update leaves mStatus alone but still lets requests go, so without a choice
            // by the player they go out as non-personalised.
            if (!mChoiceMade) mPersonalised = false;
            settle();
            callback(AdError{1, "consent", "The consent information could not be updated (simulated error)."});
            return;
        }
        mUpdateFailed = false;
        // A choice made earlier in the run stays made until a reset.
        if (!mChoiceMade) {
            mStatus = report == ConsentReport::Required   ? ConsentStatus::Required
                      : report == ConsentReport::Obtained ? ConsentStatus::Obtained
                                                          : ConsentStatus::NotRequired;
        }
        mSdk.log().debug(std::string("consent: status ") + consentStatusName(mStatus));
        settle();
        callback(std::nullopt);
    });
}

// Required after a successful update blocks requests; Required after a failed one does not, and
// neither does Unknown when no update is running.
bool ConsentSdk::canRequestAds() const { return !mUpdating && (mUpdateFailed || mStatus != ConsentStatus::Required); }

// Runs `then` inside this call when requests are allowed, otherwise keeps it for settle(); callers
// must cope with both.
void ConsentSdk::whenAdsMayBeRequested(std::function<void()> then) {
    if (canRequestAds()) {
        then();
        return;
    }
    mWaitingRequests.push_back(std::move(then));
}

void ConsentSdk::settle() {
    if (!canRequestAds() || mWaitingRequests.empty()) return;
    mSdk.log().debug(std::string("consent: ad requests go out") + (mPersonalised ? "" : " (non-personalised)"));
    // The list is emptied before its requests run, because one of them may call
    // whenAdsMayBeRequested() again, and growing the vector during the loop would invalidate its
    // iterators.
    auto waiting = std::move(mWaitingRequests);
    mWaitingRequests.clear();
    for (auto& request : waiting) request();
}

// For example "obtained (refused), updating" when an update runs after the player refused.
std::string ConsentSdk::describe() const {
    std::string out = consentStatusName(mStatus);
    if (mChoiceMade) out += mPersonalised ? " (accepted)" : " (refused)";
    if (mUpdating) out += ", updating";
    if (mUpdateFailed) out += ", last update failed";
    return out;
}

bool ConsentSdk::isConsentFormAvailable() const {
    if (DeviceAdRouter* device = mSdk.device()) return device->device().consentFormAvailable();
    // A form exists where consent is asked for at all.
    return mStatus == ConsentStatus::Required || mStatus == ConsentStatus::Obtained;
}

void ConsentSdk::loadAndShowIfRequired(Done onDismissed) {
    if (DeviceAdRouter* device = mSdk.device()) return device->loadAndShowConsentIfRequired(dismissedOnDevice(std::move(onDismissed)));
    if (mStatus != ConsentStatus::Required) {
        // Even with nothing to show, the callback goes through the queue and not inside this call.
        mSdk.post(0.0, [onDismissed = std::move(onDismissed)] { onDismissed(std::nullopt); });
        return;
    }
    present(std::move(onDismissed));
}

void ConsentSdk::loadForm(FormLoaded callback) {
    if (DeviceAdRouter* device = mSdk.device()) {
        return device->loadConsentForm([this, callback = std::move(callback)](std::optional<AdError> error) {
            callback(error ? nullptr : std::make_shared<ConsentForm>(++mFormsLoaded), error);
        });
    }
    if (!isConsentFormAvailable()) {
        mSdk.post(mSdk.behaviour().latency, [callback = std::move(callback)] {
            callback(nullptr, AdError{2, "consent", "No consent form is available."});
        });
        return;
    }
    // The serial is taken at the request, so simulated forms are numbered in the order asked for;
    // on a device the number is taken once the load has succeeded.
    const int serial = ++mFormsLoaded;
    mSdk.post(mSdk.behaviour().latency,
              [serial, callback = std::move(callback)] { callback(std::make_shared<ConsentForm>(serial), std::nullopt); });
}

// The form serves only as proof that one was loaded: it is checked for null, and nothing in it
// decides what is shown.
void ConsentSdk::showForm(const std::shared_ptr<ConsentForm>& form, Done onDismissed) {
    if (!form) {
        mSdk.post(0.0, [onDismissed = std::move(onDismissed)] { onDismissed(AdError{3, "consent", "No form to show."}); });
        return;
    }
    if (DeviceAdRouter* device = mSdk.device()) {
        ++mFormsShown;
        return device->showConsentForm(dismissedOnDevice(std::move(onDismissed)));
    }
    present(std::move(onDismissed));
}

// Wraps the game's callback so that the device's new status is read before settle() tests it; the
// other way round, requests would be judged by the status from before the form.
ConsentSdk::Done ConsentSdk::dismissedOnDevice(Done onDismissed) {
    return [this, onDismissed = std::move(onDismissed)](std::optional<AdError> error) {
        if (DeviceAdRouter* device = mSdk.device()) mStatus = device->device().consentStatus();
        settle();
        onDismissed(error);
    };
}

void ConsentSdk::present(Done onDismissed) {
    ShownAd shown;
    shown.kind = ShownKind::ConsentForm;
    shown.title = "Your privacy choices";
    shown.unit = "consent";
    AdsSdk& sdk = mSdk;
    // Looks up the configured answer when it is asked for, so a change made while the form is up
    // still counts.
    shown.headlessChoice = [&sdk] {
        switch (sdk.behaviour().consentAnswer) {
        case ConsentAnswer::Accept: return Closing::Accepted;
        case ConsentAnswer::Refuse: return Closing::Refused;
        case ConsentAnswer::Dismiss: break;
        }
        return Closing::Closed;
    };
    shown.onClosed = [this, &sdk, onDismissed](Closing how) {
        // Closing without a choice leaves the status as it was: if it was Required, requests stay
        // held and the form can be asked for again. Accepting and refusing both give Obtained and
        // differ only in mPersonalised.
        if (how != Closing::Closed) {
            mStatus = ConsentStatus::Obtained;
            mChoiceMade = true;
            mPersonalised = how == Closing::Accepted;
        }
        sdk.log().debug(std::string("consent: form ") + (how == Closing::Accepted  ? "accepted"
                                                         : how == Closing::Refused ? "refused"
                                                                                   : "closed without a choice"));
        settle();
        sdk.post(0.0, [onDismissed] { onDismissed(std::nullopt); });
    };
    mSdk.screen().open(std::move(shown), mSdk.now());
    ++mFormsShown;
    mSdk.log().debug("consent: form " + std::to_string(mFormsShown) + " shown");
}

// Clearing mChoiceMade lets the next simulated update write mStatus again, which an earlier choice
// prevents.
void ConsentSdk::reset() {
    if (DeviceAdRouter* device = mSdk.device()) device->device().resetConsent();
    mStatus = ConsentStatus::Unknown;
    mChoiceMade = false;
    mPersonalised = true;
    mUpdateFailed = false;
    mSdk.log().debug("consent: reset");
}

}  // namespace engine::ads
