/*
 * Turns text and JSON settings into changes to one AdBehaviour. apply() is the single entry that
 * changes fields: it splits the value into words, picks the branch by setting name and stores a
 * value only after it has parsed. applyJson() rewrites each JSON entry as the text apply() takes,
 * so both routes share the same checks and messages. An empty optional means success; otherwise it
 * holds the problem to show, and the refused setting leaves the fields as they were.
 */
#include "ad_behaviour.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine::ads {

namespace {

// Indexed by the AdFormat value in formatName() and in the flag arrays, so the order here must
// follow the enum.
constexpr const char* kFormats[] = {"banner", "interstitial", "static", "rewarded", "secondary", "appopen"};

// Makes "rewarded:off", "rewarded,off" and "rewarded off" the same two words. Repeated separators
// count as one, and an empty text gives no words.
std::vector<std::string> words(std::string text) {
    for (char& c : text) {
        if (c == ':' || c == ',') c = ' ';
    }
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> seconds(const std::string& text) {
    double value = 0.0;
    // from_chars stops at the first character it can't use, so `end` must reach the end of the
    // text: "0.5s" parses 0.5 but is refused for the "s". It also accepts "inf" and "nan", which
    // the isfinite test turns away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > 3600.0) {
        return std::nullopt;
    }
    return value;
}

// Sets one flag, or the whole array for "all". A missing second word means on, so "rewarded"
// equals "rewarded on". No flag is written until both words are known to be valid.
std::optional<std::string> perFormat(std::array<bool, kAdFormatCount>& flags, const std::string& setting,
                                     const std::vector<std::string>& w) {
    const std::string usage = setting +
                              " takes FORMAT on|off, FORMAT one of banner, interstitial, static, "
                              "rewarded, secondary, appopen, all";
    if (w.empty() || w.size() > 2) return usage;
    bool on = true;
    if (w.size() == 2) {
        if (w[1] != "on" && w[1] != "off") return usage + ", not '" + w[1] + "'";
        on = w[1] == "on";
    }
    if (w[0] == "all") {
        flags.fill(on);
        return std::nullopt;
    }
    for (int i = 0; i < kAdFormatCount; ++i) {
        if (w[0] == kFormats[i]) {
            flags[i] = on;
            return std::nullopt;
        }
    }
    return usage + ", not '" + w[0] + "'";
}

}  // namespace

const char* formatName(AdFormat format) { return kFormats[static_cast<int>(format)]; }

std::string AdError::toString() const { return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message; }

std::optional<std::string> AdBehaviour::apply(const std::string& setting, const std::string& value) {
    const std::vector<std::string> w = words(value);
    // Stays empty unless the value is exactly one word, so "1 2" fails in the branches below just
    // as an unknown word does.
    const std::string one = w.size() == 1 ? w[0] : std::string();
    if (setting == "fill") {
        // `fill=rewarded` alone would read as "on", which is the default: say it in full.
        if (w.size() != 2) return std::string("fill takes FORMAT on|off");
        return perFormat(fill, setting, w);
    }
    if (setting == "loadfail") return perFormat(loadFail, setting, w);
    if (setting == "showfail") return perFormat(showFail, setting, w);
    // Must come before the seconds branch, which would refuse "never" as a number. closeSeconds
    // keeps its value.
    if (setting == "close" && one == "never") {
        closesByItself = false;
        return std::nullopt;
    }
    if (setting == "latency" || setting == "close" || setting == "interval") {
        const auto s = seconds(one);
        if (!s)
            return setting + " takes SECONDS from 0 to 3600" + (setting == "close" ? std::string(" or never") : std::string()) + ", not '" +
                   value + "'";
        (setting == "latency" ? latency : setting == "close" ? closeSeconds : interstitialInterval) = *s;
        // A number undoes an earlier `close never`; without this the new time would be stored but
        // the ad would still wait for the player.
        if (setting == "close") closesByItself = true;
        return std::nullopt;
    }
    if (setting == "reward") {
        if (one == "before")
            reward = RewardTiming::BeforeClose;
        else if (one == "after")
            reward = RewardTiming::AfterClose;
        else if (one == "never")
            reward = RewardTiming::Never;
        else
            return "reward takes before|after|never, not '" + value + "'";
        return std::nullopt;
    }
    if (setting == "consent") {
        if (one == "required")
            consent = ConsentReport::Required;
        else if (one == "notrequired")
            consent = ConsentReport::NotRequired;
        else if (one == "obtained")
            consent = ConsentReport::Obtained;
        else if (one == "error")
            consent = ConsentReport::Error;
        else
            return "consent takes required|notrequired|obtained|error, not '" + value + "'";
        return std::nullopt;
    }
    if (setting == "consentanswer") {
        if (one == "accept")
            consentAnswer = ConsentAnswer::Accept;
        else if (one == "refuse")
            consentAnswer = ConsentAnswer::Refuse;
        else if (one == "dismiss")
            consentAnswer = ConsentAnswer::Dismiss;
        else
            return "consentanswer takes accept|refuse|dismiss, not '" + value + "'";
        return std::nullopt;
    }
    if (setting == "expire") {
        // "never" empties the optional, which is different from 0, a real expiry time.
        if (one == "never") {
            appOpenExpiry.reset();
            return std::nullopt;
        }
        const auto s = seconds(one);
        if (!s) return "expire takes SECONDS from 0 to 3600 or never, not '" + value + "'";
        appOpenExpiry = *s;
        return std::nullopt;
    }
    return "unknown ad setting '" + setting + "' (settings: " + settingsHelp() + ")";
}

// A bad entry adds a problem and the rest are still applied, so the settings may be partly changed
// when problems come back.
std::vector<std::string> AdBehaviour::applyJson(const nlohmann::json& settings) {
    std::vector<std::string> problems;
    if (!settings.is_object()) return {"behaviour is not an object"};
    for (const auto& [name, value] : settings.items()) {
        std::vector<std::string> values;
        if (value.is_object()) {
            // nlohmann::json walks keys in sorted order, and "all" sorts before the format names.
            // So {"all": false, "rewarded": true} switches everything off and then rewarded on.
            for (const auto& [format, on] : value.items()) {
                if (!on.is_boolean()) {
                    problems.push_back(name + "." + format + " is not true or false");
                    continue;
                }
                values.push_back(format + (on.get<bool>() ? " on" : " off"));
            }
        } else if (value.is_number()) {
            // Passes through text with six decimals: 0.5 becomes "0.500000", and seconds() then
            // checks its range.
            values.push_back(std::to_string(value.get<double>()));
        } else if (value.is_string()) {
            values.push_back(value.get<std::string>());
        } else {
            problems.push_back(name + " is neither an object, a number nor a text");
        }
        for (const std::string& v : values) {
            if (auto problem = apply(name, v)) problems.push_back(*problem);
        }
    }
    return problems;
}

std::string AdBehaviour::settingsHelp() {
    return "fill FORMAT on|off, latency SECONDS, loadfail FORMAT on|off, showfail FORMAT on|off, "
           "reward before|after|never, close SECONDS|never, consent required|notrequired|obtained|error, "
           "consentanswer accept|refuse|dismiss, expire SECONDS|never, interval SECONDS";
}

}  // namespace engine::ads
