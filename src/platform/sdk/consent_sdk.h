#pragma once
// The simulated consent SDK: refreshes the user's consent information, loads and shows the consent
// form, reports the consent status and forgets it on reset. What an update reports comes from the
// behaviour's `consent`; what the player does with a form shown headless from `consentanswer`.
// Every callback comes once, at a frame boundary, with an error or without one.
//
// The form closes when the player makes a choice, to consent or to refuse: either way the status is
// obtained and the choice is kept for the run, and after a refusal the networks serve only
// non-personalised ads. "Not now" (or Back) closes it without a choice: the status stays required.
//
// Ad requests wait while the SDK finds out whether consent is needed, and while it is needed and no
// choice has been made (`canRequestAds`); they go out once it is settled. An update that fails
// settles nothing but holds nothing back either: the ads are then requested non-personalised.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ad_types.h"

namespace engine::ads {

class AdsSdk;

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class ConsentForm {
public:
    explicit ConsentForm(int serial) : mSerial(serial) {}
    int serial() const { return mSerial; }  // 1 for the first form loaded in a run, then 2, ...

private:
    int mSerial;
};

class ConsentSdk {
public:
    using Done = std::function<void(std::optional<AdError> error)>;
    using FormLoaded = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<AdError> error)>;

    explicit ConsentSdk(AdsSdk& sdk) : mSdk(sdk) {}

    void update(const ConsentRequestParameters& parameters, Done callback);
    // Shows a form when consent is required; the callback follows its dismissal, or comes at once
    // (at the next frame boundary) when nothing needed showing.
    void loadAndShowIfRequired(Done onDismissed);
    bool isConsentFormAvailable() const;
    void loadForm(FormLoaded callback);
    void showForm(const std::shared_ptr<ConsentForm>& form, Done onDismissed);
    ConsentStatus status() const { return mStatus; }
    void reset();

    // Whether ad requests may go out now (see above), and whether they may be personalised.
    bool canRequestAds() const;
    bool updating() const { return mUpdating; }
    bool personalisedAds() const { return mPersonalised; }
    // Runs `then` at once if ad requests may go out, otherwise as soon as they may.
    void whenAdsMayBeRequested(std::function<void()> then);
    // "notrequired", "required", "obtained (refused)", ... for reports.
    std::string describe() const;

    const std::optional<ConsentRequestParameters>& lastParameters() const { return mParameters; }
    int formsShown() const { return mFormsShown; }
    int formsLoaded() const { return mFormsLoaded; }

private:
    void present(Done onDismissed);
    void settle();
    Done dismissedOnDevice(Done onDismissed);  // reads the device's status before the game's callback

    AdsSdk& mSdk;
    ConsentStatus mStatus = ConsentStatus::Unknown;
    bool mUpdating = false;
    bool mUpdateFailed = false;
    bool mChoiceMade = false;
    bool mPersonalised = true;
    std::optional<ConsentRequestParameters> mParameters;
    std::vector<std::function<void()>> mWaitingRequests;
    int mFormsShown = 0;
    int mFormsLoaded = 0;
};

}  // namespace engine::ads
