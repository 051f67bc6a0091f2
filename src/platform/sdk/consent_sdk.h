#pragma once
// The simulated consent SDK: refreshes the user's consent information, loads and shows the consent
// form, reports the consent status and forgets it on reset. What an update reports comes from the
// behaviour's `consent`; what the player does with a form shown headless from `consentanswer`
// (accept obtains consent, dismiss leaves it required). Every callback comes once, at a frame
// boundary, with an error or without one.
#include <functional>
#include <memory>
#include <optional>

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

    const std::optional<ConsentRequestParameters>& lastParameters() const { return mParameters; }
    int formsShown() const { return mFormsShown; }
    int formsLoaded() const { return mFormsLoaded; }

private:
    void present(Done onDismissed);
    Done dismissedOnDevice(Done onDismissed);  // reads the device's status before the game's callback

    AdsSdk& mSdk;
    ConsentStatus mStatus = ConsentStatus::Unknown;
    std::optional<ConsentRequestParameters> mParameters;
    int mFormsShown = 0;
    int mFormsLoaded = 0;
};

}  // namespace engine::ads
