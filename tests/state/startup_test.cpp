#include <gtest/gtest.h>

#include "menus/menu_fixture.h"
#include "platform/object/transform.h"
#include "platform/runtime/services.h"
#include "platform/sdk/ads_sdk.h"
#include "state/loading_script.h"
#include "state/stored_keys.h"

namespace {

namespace keys = game::keys;
using menus_testing::MenuFixture;

class StartupTest : public MenuFixture {
protected:
    std::string percent() { return text("Canvas/Loading/Percent"); }
    std::string ringCount() { return text("Canvas/Loading/Spinner/Count"); }
    float spinner() { return object("Canvas/Loading/Spinner").transform().localEulerAngles().z; }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void gameSeconds(double seconds) { harness.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// First run: the notice holds everything at 0% until accept; from then the menu follows 7.5 s later.
TEST_F(StartupTest, FirstStartWaitsForTheNotice) {
    open("Startup");
    EXPECT_TRUE(isOn("Canvas/Privacy"));
    EXPECT_EQ(harness.time().timeScale(), 0.0f);
    const float before = spinner();
    harness.frames(600);
    EXPECT_EQ(percent(), "0%");
    EXPECT_EQ(ringCount(), "0") << "the ring's count stands still with the bar";
    EXPECT_NEAR(spinner(), before, 1e-3);
    EXPECT_EQ(harness.runtime().activeSceneName(), "Startup");

    click("Canvas/Privacy/Panel/Policy");
    EXPECT_TRUE(logged("open url: https://"));
    EXPECT_TRUE(isOn("Canvas/Privacy")) << "the notice stays after the policy page";
    EXPECT_EQ(harness.time().timeScale(), 0.0f);

    click("Canvas/Privacy/Panel/Accept");
    EXPECT_EQ(prefs().getInt(keys::kPolicy), 1);
    EXPECT_FALSE(isOn("Canvas/Privacy"));
    gameSeconds(4.0);
    EXPECT_EQ(percent(), "50%");
    EXPECT_EQ(ringCount(), "50");
    EXPECT_NE(spinner(), before);
    EXPECT_EQ(sceneAfterLoads(), "MainMenu");
}

// The ring's count runs on game time and stops at 100, however long the screen stays.
TEST_F(StartupTest, TheRingsCountNeverPassesAHundred) {
    harness.loadText(R"({"objects": [
        {"name": "Count", "components": [{"type": "Text"}]},
        {"name": "Loader", "components": [{"type": "LoadingTime", "fields": {"Speed": 0.2083, "LoadingText": "Count"}}]}]})");
    harness.frames(60 * 4);
    EXPECT_EQ(text("Count"), "50");
    harness.frames(60 * 30);
    EXPECT_EQ(text("Count"), "100");
    harness.setTimeScale(0.0f);
    harness.frames(60);
    EXPECT_EQ(text("Count"), "100");
}

// Later runs skip the notice; a value other than 0 or 1 leaves the scene as it was edited.
TEST_F(StartupTest, PolicyGate) {
    struct Case {
        int policy;
        bool notice;
        float scale;  // the time scale left before the scene
    };
    for (const Case& c : {Case{1, false, 1.0f}, Case{0, true, 0.0f}, Case{5, true, 0.5f}}) {
        SCOPED_TRACE(c.policy);
        prefs().setInt(keys::kPolicy, c.policy);
        harness.setTimeScale(0.5f);
        open("Startup");
        EXPECT_EQ(isOn("Canvas/Privacy"), c.notice);
        EXPECT_FLOAT_EQ(harness.time().timeScale(), c.scale);
    }
}

// The timed loader asks for the menu at 7.5 s, before the progress reaches 100 at 8 s; the large
// banner is asked for at 1.5 s. (A later start's app-open ad would stop the clock while it shows:
// there is none to be had here.)
TEST_F(StartupTest, TimedLoaderOpensTheMenuBeforeTheProgressIsFull) {
    prefs().setInt(keys::kPolicy, 1);
    ASSERT_FALSE(harness.host().services().ads->set("fill", "appopen off"));
    open("Startup");
    gameSeconds(1.4);
    EXPECT_FALSE(logged("ad request: ShowLargeBanner"));
    gameSeconds(0.2);
    EXPECT_TRUE(logged("ad request: ShowLargeBanner"));
    gameSeconds(5.8);
    EXPECT_EQ(harness.runtime().activeSceneName(), "Startup");
    EXPECT_FALSE(harness.runtime().hasPendingLoad());
    gameSeconds(0.2);
    EXPECT_TRUE(harness.runtime().hasPendingLoad() || harness.runtime().activeSceneName() == "MainMenu");
    EXPECT_LT(component<game::LoadingScript>("Loader").progress(), 100.0f);
    EXPECT_EQ(sceneAfterLoads(), "MainMenu");
}

}  // namespace
