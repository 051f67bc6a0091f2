#pragma once
// How the simulated ad networks and the consent SDK behave: fill, latency, failures, reward timing,
// how long a shown ad stays up headless, and what the consent SDK reports. One table of settings
// serves data/config/ads.json, the command line (`--ads SETTING=VALUE`) and the console
// (`ads SETTING VALUE`). A setting applies to requests made after it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ad_types.h"

namespace engine::ads {

enum class RewardTiming { BeforeClose, AfterClose, Never };
// What the player does with a consent form shown headless: a choice (accept or refuse), or a close
// without one.
enum class ConsentAnswer { Accept, Refuse, Dismiss };
// What a consent-information update reports; `Error` makes the update fail.
enum class ConsentReport { Required, NotRequired, Obtained, Error };

struct AdBehaviour {
    std::array<bool, kAdFormatCount> fill{true, true, true, true, true, true};
    std::array<bool, kAdFormatCount> loadFail{};
    std::array<bool, kAdFormatCount> showFail{};
    double latency = 0.2;  // seconds of real time from a load request to its callback
    RewardTiming reward = RewardTiming::AfterClose;
    double closeSeconds = 1.0;  // a shown full-screen ad (headless), a rewarded countdown (window)
    // Headless, whether a shown ad closes by itself after `closeSeconds` (`close never`: it waits
    // for the player's close, `closead` in a script, as in the window).
    bool closesByItself = true;
    ConsentReport consent = ConsentReport::NotRequired;
    ConsentAnswer consentAnswer = ConsentAnswer::Accept;
    std::optional<double> appOpenExpiry;  // seconds after its load that an app-open ad can no longer show
    // The networks' frequency cap: an interstitial cannot show until this many seconds of real time
    // have passed since the last full-screen ad closed (0: no cap). Rewarded videos are never capped.
    double interstitialInterval = 0.0;

    bool fills(AdFormat f) const { return fill[static_cast<int>(f)]; }
    bool failsLoad(AdFormat f) const { return loadFail[static_cast<int>(f)]; }
    bool failsShow(AdFormat f) const { return showFail[static_cast<int>(f)]; }

    // Applies one setting, e.g. ("fill", "rewarded off") or ("latency", "0.5"). The value's words may
    // also be joined by ':' (the command line's `fill=rewarded:off`); `loadfail=all` alone means on.
    // Returns the problem in words, or nothing when the setting was applied.
    std::optional<std::string> apply(const std::string& setting, const std::string& value);
    // The "behaviour" object of ads.json: each setting by its name, per-format ones as
    // {"FORMAT": true|false}, the others as their console value. Returns the problems found.
    std::vector<std::string> applyJson(const nlohmann::json& settings);

    static std::string settingsHelp();  // the table of settings, one a line
};

}  // namespace engine::ads
