// What the simulated ad networks show: `print ads` and `expect ads shown|banners|consent VALUE`.
#include <string>

#include "command_handlers.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/event_system.h"

namespace engine::console_commands {

namespace {

// The full-screen ad or form up now ("Test rewarded video"), or "none".
std::string shownNow(ads::AdsSdk& sdk) {
    const ads::ShownAd* shown = sdk.screen().shown();
    return shown ? shown->title : "none";
}

// The banners on screen by their labels ("Test ad 320x50,Test ad 300x250"), or "none".
std::string bannersNow(ConsoleSession& s, ads::AdsSdk& sdk) {
    if (sdk.screen().fullScreenUp()) return "none";
    std::string out;
    for (const ads::AdRect& r : sdk.screen().layout(s.ui("ads").screenSize(), sdk.now())) {
        if (r.role == ads::AdRect::Role::Label && !r.text.empty()) out += (out.empty() ? "" : ",") + r.text;
    }
    return out.empty() ? "none" : out;
}

// The banners asked for that wait because the screen leaves them no room, with what they would cover.
std::string bannersWaiting(ConsoleSession& s, ads::AdsSdk& sdk) {
    std::string out;
    for (const ads::BannerReport& b : sdk.screen().banners(s.ui("ads").screenSize())) {
        if (b.state == "waiting") out += (out.empty() ? "" : ",") + b.name + " over " + b.covering;
    }
    return out.empty() ? "none" : out;
}

}  // namespace

void printAds(ConsoleSession& s, const CommandInput&) {
    ads::AdsSdk& sdk = s.ads("print ads");
    s.print("ads shown \"" + shownNow(sdk) + "\" banners \"" + bannersNow(s, sdk) + "\" waiting \"" + bannersWaiting(s, sdk) +
            "\" consent " + sdk.consent().describe());
}

void expectAds(ConsoleSession& s, const CommandInput& in) {
    ads::AdsSdk& sdk = s.ads("expect ads");
    const std::string& what = in.text(0);
    const std::string actual = what == "shown"     ? shownNow(sdk)
                               : what == "banners" ? bannersNow(s, sdk)
                                                   : std::string(ads::consentStatusName(sdk.consent().status()));
    std::string expected = in.text(1);
    if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"') expected = expected.substr(1, expected.size() - 2);
    if (actual != expected) throw CheckFailure("actual " + actual);
}

}  // namespace engine::console_commands
