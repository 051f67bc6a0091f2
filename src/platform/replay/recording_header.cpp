/*
 * Moves the state that a replay must start from between live services and a RecordingHeader.
 * Capturing reads the stored keys and the ad behaviour out of whichever services exist, and turns
 * the behaviour into pairs of setting and value. Applying feeds the same pairs back through the ad
 * service's own `set`, so both directions depend on the setting names and words chosen here.
 */
#include "recording_header.h"

#include <array>
#include <cstdio>

#include "platform/core/random.h"
#include "platform/runtime/services.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"

namespace engine {

namespace {

// Seconds written so that reading them back gives the same double.
std::string exactSeconds(double seconds) {
    std::array<char, 40> text{};
    // Seventeen significant digits are enough to tell any two doubles apart; fewer could read back
    // as a neighbouring value.
    std::snprintf(text.data(), text.size(), "%.17g", seconds);
    return text.data();
}

}  // namespace

std::string machineKind() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__arm__)
    return "arm";
#else
    return "other";
#endif
}

std::vector<std::pair<std::string, std::string>> adSettingsOf(const ads::AdBehaviour& b) {
    std::vector<std::pair<std::string, std::string>> out;
    // The same setting name comes out once per format, with the format inside the value, so the
    // result has to stay a list: a map keyed by name would keep one format only.
    for (int i = 0; i < ads::kAdFormatCount; ++i) {
        const std::string format = ads::formatName(static_cast<ads::AdFormat>(i));
        out.emplace_back("fill", format + (b.fill[i] ? " on" : " off"));
        out.emplace_back("loadfail", format + (b.loadFail[i] ? " on" : " off"));
        out.emplace_back("showfail", format + (b.showFail[i] ? " on" : " off"));
    }
    out.emplace_back("latency", exactSeconds(b.latency));
    out.emplace_back("close", exactSeconds(b.closeSeconds));
    // Comes after the seconds on purpose: the pairs are applied in order, so "never" has the last
    // word while the number of seconds is still handed over.
    if (!b.closesByItself) out.emplace_back("close", "never");
    out.emplace_back("interval", exactSeconds(b.interstitialInterval));
    using R = ads::RewardTiming;
    out.emplace_back("reward", b.reward == R::BeforeClose ? "before" : b.reward == R::AfterClose ? "after" : "never");
    using C = ads::ConsentReport;
    out.emplace_back("consent", b.consent == C::Required      ? "required"
                                : b.consent == C::NotRequired ? "notrequired"
                                : b.consent == C::Obtained    ? "obtained"
                                                              : "error");
    using A = ads::ConsentAnswer;
    out.emplace_back("consentanswer", b.consentAnswer == A::Accept ? "accept" : b.consentAnswer == A::Refuse ? "refuse" : "dismiss");
    out.emplace_back("expire", b.appOpenExpiry ? exactSeconds(*b.appOpenExpiry) : "never");
    return out;
}

// The check interval and the launch settings are not known here and keep their defaults (0 and
// empty) for the caller to fill in.
RecordingHeader captureRecordingHeader(const Services& services, unsigned seed, bool adsInteractive) {
    RecordingHeader h;
    h.seed = seed;
    h.machine = machineKind();
    h.adsInteractive = adsInteractive;
    if (services.prefs) h.storedKeys = services.prefs->all();
    if (services.ads) h.adSettings = adSettingsOf(services.ads->behaviour());
    return h;
}

std::vector<std::string> applyRecordingHeader(const RecordingHeader& header, Services& services) {
    std::vector<std::string> problems;
    if (services.random) services.random->seed(header.seed);
    if (services.prefs) {
        // A key that fails is noted and the rest are still written, so one call reports every
        // problem.
        for (const auto& [key, value] : header.storedKeys) {
            if (!services.prefs->setInt(key, value)) problems.push_back("the stored key '" + key + "' could not be written");
        }
    }
    if (services.ads) {
        for (const auto& [setting, value] : header.adSettings) {
            if (auto problem = services.ads->set(setting, value)) problems.push_back("ads " + setting + ": " + *problem);
        }
        services.ads->screen().setInteractive(header.adsInteractive);
    }
    return problems;
}

}  // namespace engine
