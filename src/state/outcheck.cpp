/*
 * Handles the notice's buttons. accept() both releases LoadingScript's wait now, through the time
 * scale, and stores the choice so the next start-up skips it.
 */
#include "state/outcheck.h"

#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "state/links.h"
#include "state/stored_keys.h"

namespace game {

void outcheck::accept() {
    if (policyanouncement) policyanouncement->setActive(false);
    runtime().time().setTimeScale(1.0f);
    services().prefs->setInt(keys::kPolicy, keys::kPolicyAccepted);
}

void outcheck::policy() { links::open(runtime(), links::kPrivacy); }

}  // namespace game
