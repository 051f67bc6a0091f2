// A phone's lifecycle: in the background nothing of the game runs and its sound stops; back in the
// foreground it goes on exactly where it was.
#include "platform/lifecycle/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/object/component.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "support/scene_harness.h"

namespace {

using engine::AppEvent;

// Counts its frame hooks and the delayed call it schedules at start.
class Ticker : public engine::Component {
public:
    int updates = 0;
    int fixedUpdates = 0;
    int pings = 0;
    void Start() override { invoke("Ping", 0.5f); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void Ping() { ++pings; }
};

// Registers the type under the name that create() is given below, and Ping under the name that
// Start passes to invoke.
void registerTicker(engine::Registry& r) { r.add<Ticker>("Ticker").method("Ping", &Ticker::Ping); }

// Each test begins with a Ticker that has been through one frame, so Start has run and its Ping is
// pending.
class AppLifecycleTest : public testing::Test {
protected:
    AppLifecycleTest() : harness(registerTicker) {
        auto& o = harness.scene().createObject("T");
        // The registry hands back a plain component; the cast holds because "Ticker" was
        // registered for this very type. The pointer is good as long as the object stays in the
        // harness's scene.
        ticker = &static_cast<Ticker&>(o.addComponent(harness.host().registry().create("Ticker")));
        harness.frames(1);
    }
    engine::AppLifecycle& app() { return *harness.host().services().lifecycle; }
    engine::AudioSystem& audio() { return *harness.host().services().audio; }

    testing_support::SceneHarness harness;
    Ticker* ticker = nullptr;
};

TEST(AppEventWords, ParseAndNameEachOther) {
    // Naming an event and parsing that name must lead back to the same event, so a word changed on
    // one side alone fails here.
    for (const AppEvent e : {AppEvent::EnterBackground, AppEvent::EnterForeground, AppEvent::LowMemory, AppEvent::ContextLost}) {
        EXPECT_EQ(engine::parseAppEvent(engine::appEventName(e)), e);
    }
    EXPECT_FALSE(engine::parseAppEvent("pause"));
    EXPECT_FALSE(engine::parseAppEvent(""));
}

TEST_F(AppLifecycleTest, InTheBackgroundGameTimeHooksAndDelayedCallsStandStill) {
    // Baselines are read after the fixture's first frame, so the later checks compare against a
    // game already under way and not against zero.
    const double clock = harness.time().gameClock();
    const long long frame = harness.time().frameCount();
    const double real = harness.time().unscaledClock();
    const int updates = ticker->updates;

    app().post(AppEvent::EnterBackground);
    EXPECT_TRUE(app().inBackground());
    EXPECT_TRUE(audio().paused());
    harness.frames(120);  // two seconds: the delayed call would have fired four times over
    EXPECT_EQ(harness.time().gameClock(), clock);
    EXPECT_EQ(harness.time().frameCount(), frame);
    EXPECT_EQ(ticker->updates, updates);
    // Still zero from the start: the one foreground frame was the Ticker's first, and fixed steps
    // skip a component that has not started.
    EXPECT_EQ(ticker->fixedUpdates, 0);
    EXPECT_EQ(ticker->pings, 0);
    EXPECT_NEAR(harness.time().unscaledClock() - real, 2.0, 1e-9) << "real time goes on";

    app().post(AppEvent::EnterForeground);
    EXPECT_FALSE(audio().paused());
    harness.frames(1);
    // One foreground frame adds one sixtieth of a second, so the two seconds spent away are not
    // caught up.
    EXPECT_NEAR(harness.time().gameClock() - clock, 1.0 / 60.0, 1e-9) << "no jump on the way back";
    // With the frame above this makes 31 foreground frames since Start, about 0.517 s of game
    // time, just past the 0.5 s delay.
    harness.frames(30);
    EXPECT_EQ(ticker->pings, 1) << "the delayed call fires after its own 0.5 s of game time";
}

TEST_F(AppLifecycleTest, OnlyChangesOfStateAreDeliveredAndListenersHearThemInOrder) {
    std::vector<std::string> heard;
    // The returned id is the handle that removeListener takes further down.
    const int first = app().addListener([&](AppEvent e) { heard.push_back(std::string("1:") + engine::appEventName(e)); });
    app().addListener([&](AppEvent e) { heard.push_back(std::string("2:") + engine::appEventName(e)); });

    struct Step {
        AppEvent event;
        std::vector<std::string> expected;
    };
    // The steps share one app and run in order, so each expectation depends on the state left by
    // the step before. The second EnterBackground is silent because the app is already there,
    // while LowMemory and ContextLost are no change of state and are passed on as they come.
    const std::vector<Step> steps = {
        {AppEvent::EnterForeground, {}},  // already in the foreground
        {AppEvent::EnterBackground, {"1:background", "2:background"}},
        {AppEvent::EnterBackground, {}},
        {AppEvent::LowMemory, {"1:lowmemory", "2:lowmemory"}},  // may come while away
        {AppEvent::EnterForeground, {"1:foreground", "2:foreground"}},
        {AppEvent::ContextLost, {"1:contextloss", "2:contextloss"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        heard.clear();
        app().post(steps[i].event);
        EXPECT_EQ(heard, steps[i].expected) << "step " << i;
    }
    EXPECT_EQ(app().lowMemoryEvents(), 1);
    EXPECT_EQ(app().contextLosses(), 1);

    // Removing the first listener leaves the second one registered, and it still hears the next
    // event.
    app().removeListener(first);
    heard.clear();
    app().post(AppEvent::LowMemory);
    EXPECT_EQ(heard, (std::vector<std::string>{"2:lowmemory"}));
}

TEST_F(AppLifecycleTest, TheWindowsFocusDoesNotWakeTheSoundWhileInTheBackground) {
    app().post(AppEvent::EnterBackground);
    // Focus and background hold the sound back separately: giving back the focus clears one
    // reason, and the sound stays paused until the app returns to the foreground as well.
    audio().setSuspended(true);   // focus lost as the app went away
    audio().setSuspended(false);  // focus back, but the app is still in the background
    EXPECT_TRUE(audio().paused());
    app().post(AppEvent::EnterForeground);
    EXPECT_FALSE(audio().paused());
}

}  // namespace
