// The app-open ad: loaded at its scene's start, shown as soon as it has loaded, never reloaded; on
// a first start, before the privacy notice has been accepted, not asked for at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/appopen_here.h"
#include "ads_fixture.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "state/stored_keys.h"

namespace {

using ads_testing::AdsFixture;
using Lines = std::vector<std::string>;

// The component is given no fields, so the expected unit and keyword can't come from the scene.
constexpr char kScene[] = R"({"objects": [{"name": "AppOpen", "components": [{"type": "appopenHere"}]}]})";

// Each row gets a fresh fixture and looks at the run twice: after 0.25 s, while a loaded ad is
// still on display, and after 1.5 s more, when it has closed and the whole log can be compared.
TEST(AppOpenHere, EachConfigurationLogsShowsAndReloadsAsExpected) {
    const Lines shownAndClosed = {"App Open ad loaded. Please background the app and return.", "App open ad opened.",
                                  "App open ad recorded an impression.", "App open ad received a paid event. (currency: USD, value: 12500",
                                  "App open ad closed."};
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        bool testMode;
        Lines log;
        std::string unit;  // the unit the network was asked for and shown, or "none"
        // True leaves the stored policy value unset; the default lets the other rows omit it.
        bool firstStart = false;
    };
    // The "fills" and "test mode" rows share one log, because test mode changes the unit that is
    // shown and not the course of events.
    const std::vector<Case> cases = {
        {"fills", {}, false, shownAndClosed, "unit/app-open"},
        {"first start", {}, false, {"App open ad not requested: the privacy notice has not been accepted yet."}, "none", true},
        {"test mode", {}, true, shownAndClosed, "primary-test/app-open"},
        {"no fill", {{"fill", "appopen off"}}, false, {"App open ad failed to load with error: No fill."}, "none"},
        {"load failure",
         {{"loadfail", "appopen on"}},
         false,
         {"App open ad failed to load with error: Internal error: the simulated network failed the load."},
         "none"},
        // Loaded, but the network says it has expired: not shown and not loaded again.
        {"expired at once", {{"expire", "0"}}, false, {"App Open ad loaded. Please background the app and return."}, "none"},
        {"show failure",
         {{"showfail", "appopen on"}},
         false,
         {"App Open ad loaded. Please background the app and return.",
          "App open ad failed to show with error: The simulated network failed to show the ad."},
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsFixture f;
        for (const auto& [setting, value] : c.settings) f.set(setting, value);
        f.sdk().setTestMode(c.testMode);
        // This has to be stored before the scene loads, since the component decides at the scene's
        // start whether to ask for an ad.
        if (!c.firstStart) f.harness.host().services().prefs->setInt(game::keys::kPolicy, game::keys::kPolicyAccepted);
        f.harness.loadText(kScene, "Startup");
        f.frames(1);
        f.seconds(0.25);
        const std::string shown = f.fullScreen();
        EXPECT_EQ(shown, c.unit == "none" ? "none" : "Test app-open ad " + c.unit);
        // The first start sends no request, so it has no keywords to look at; the failing rows did
        // send one and are checked too.
        if (!c.firstStart) {
            EXPECT_EQ(f.sdk().primary().lastRequest().keywords, Lines{"farm"}) << "one configured keyword";
        }
        f.seconds(1.5);
        EXPECT_EQ(f.lines(), c.log);
        // A reload begun after the close, a failure or the expiry would still be waiting for its
        // answer here.
        EXPECT_EQ(f.sdk().pendingCallbacks(), 0u) << "nothing further is loaded";
    }
}

// The scene is replaced one frame after the request, and the 0.5 s wait is longer than the 0.25 s
// in which a load ends in the test above.
TEST(AppOpenHere, ALoadThatEndsAfterItsSceneIsGoneDoesNothing) {
    AdsFixture f;
    // Without this no ad would be requested, and the checks below would pass without testing
    // anything.
    f.harness.host().services().prefs->setInt(game::keys::kPolicy, game::keys::kPolicyAccepted);
    f.harness.loadText(kScene, "Startup");
    f.frames(1);
    f.loadEmpty("MainMenu");
    // Takes out what was logged so far, so the last check covers only what comes after the scene
    // change.
    f.lines();
    f.seconds(0.5);
    EXPECT_EQ(f.fullScreen(), "none");
    EXPECT_TRUE(f.lines().empty());
}

}  // namespace
