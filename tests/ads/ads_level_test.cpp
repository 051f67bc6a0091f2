// Nothing in the ad layer holds the game up: level 1 of the game's data, played by the autopilot
// with every ad load failing, still plays to its clear, each screen's ad request is only a line in
// the log, and the failed loads are tried again, less and less often.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/ads_manager.h"
#include "autopilot/autopilot.h"
#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

TEST(AdsInALevel, EveryLoadFailingTheAutopilotStillClearsLevel1) {
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    auto& runtime = harness.runtime();
    ASSERT_FALSE(harness.host().services().ads->set("loadfail", "all on"));
    harness.loadText(R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})", "Startup");
    harness.frames(1);
    ASSERT_TRUE(game::AdsManager::instance(runtime));

    std::ostringstream out;
    game::autopilot::AutopilotOptions options;
    options.level = 1;
    auto& pilot = game::autopilot::Autopilot::install(runtime, options, out);
    ASSERT_TRUE(runtime.loadSceneNow("1"));
    for (int i = 0; i < 200000 && !pilot.finished() && !runtime.quitRequested(); ++i) harness.frames(1);

    EXPECT_TRUE(pilot.cleared()) << out.str();
    const auto lines = harness.host().log().tail().last(2000);
    int notReady = 0, loadFailures = 0;
    for (const std::string& line : lines) {
        notReady += line == "Interstitial ad is not ready yet.";
        loadFailures += line.rfind("interstitial ad failed to load an ad with error : ", 0) == 0;
    }
    // Tried again after 2, 4, 8, ... and then every 64 s of the run, never more often.
    const int longestRun = 8 + static_cast<int>(runtime.time().unscaledClock() / 64.0);
    EXPECT_GE(loadFailures, 4) << "each interstitial was tried again";
    EXPECT_LE(loadFailures, 2 * longestRun) << "over " << runtime.time().unscaledClock() << " s";
    EXPECT_GE(notReady, 1) << "the clear screen asked for its interstitial";
}

}  // namespace
