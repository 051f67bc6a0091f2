// The ad manager's consent flow: at each start the consent information is refreshed and, while the
// consent SDK says consent is required, its form is shown again after every dismissal.
#include "ads/ads_manager.h"

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/sdk/ads_sdk.h"

namespace game {

namespace ads = engine::ads;

void AdsManager::OnConsentInfoUpdated(const std::optional<ads::AdError>& error) {
    if (error) {
        runtime().log().error(error->toString());
        return;
    }
    engine::Ref<AdsManager> self(this);
    sdk().consent().loadAndShowIfRequired([self](std::optional<ads::AdError> dismissError) {
        if (!self) return;
        if (dismissError) {
            self->runtime().log().error(dismissError->toString());
            return;
        }
        if (self->sdk().consent().isConsentFormAvailable()) self->LoadConsentForm();
    });
}

void AdsManager::LoadConsentForm() {
    engine::Ref<AdsManager> self(this);
    sdk().consent().loadForm([self](std::shared_ptr<ads::ConsentForm> form, std::optional<ads::AdError> error) {
        if (self) self->OnLoadConsentForm(form, error);
    });
}

void AdsManager::OnLoadConsentForm(const std::shared_ptr<ads::ConsentForm>& form, const std::optional<ads::AdError>& error) {
    if (error) {
        runtime().log().error(error->toString());
        return;
    }
    _consentForm = form;
    if (sdk().consent().status() != ads::ConsentStatus::Required) return;
    engine::Ref<AdsManager> self(this);
    sdk().consent().showForm(_consentForm, [self](std::optional<ads::AdError> showError) {
        if (self) self->OnShowForm(showError);
    });
}

void AdsManager::OnShowForm(const std::optional<ads::AdError>& error) {
    if (error) {
        runtime().log().error(error->toString());
        return;
    }
    // A fresh form after every dismissal; it is shown only while consent is still required.
    LoadConsentForm();
}

void AdsManager::ResetConsent() { sdk().consent().reset(); }

}  // namespace game
