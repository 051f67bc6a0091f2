#pragma once
// The values the simulated ad networks and the consent SDK hand to game code: errors, requests,
// rewards, paid values, banner sizes and positions, and the formats their behaviour is set by.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ads {

// What a behaviour setting applies to (`fill rewarded off`). `Static` is the static interstitial:
// loads of the unit configured for it; in test mode both interstitials share one unit and follow
// `interstitial`.
enum class AdFormat { Banner, Interstitial, Static, Rewarded, Secondary, AppOpen };
inline constexpr int kAdFormatCount = 6;
const char* formatName(AdFormat format);

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    // "Code: 3, Domain: primary, Message: No fill." - what a log line shows of it.
    std::string toString() const;
};

// An ad request: new and empty unless a caller adds keywords. The network marks it non-personalised
// when the player refused consent.
struct AdRequest {
    std::vector<std::string> keywords;
    bool nonPersonalised = false;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

struct AdValue {
    std::int64_t value = 0;  // in micros of the currency
    std::string currencyCode;
};

// Banner sizes in density-independent pixels (IAB sizes).
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize banner() { return {320, 50}; }
    static AdSize mediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class ScreenOrientation { Landscape, Portrait };

// The secondary network's end state of a shown placement.
enum class ShowCompletionState { Skipped, Completed, Unknown };

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consentStatusName(ConsentStatus status);

}  // namespace engine::ads
