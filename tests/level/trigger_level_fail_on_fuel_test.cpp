/*
 * Runs a level's fuel gauge component through its run-outs and continuations and checks what the
 * player is left with: the screen showing, the time scale, the offers left and the once-only
 * flags. A level scene is loaded first, because its name decides how many offers follow. The first
 * run-out goes through LevelOverCallOfGameLogic, later ones through
 * LevelFAilAfterREspawnGameLogic, with RewardVideoAction between them to continue the game. The
 * tests call these methods directly, except for one that lets the gauge's animations bring them
 * on.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/level_fixture.h"
#include "level/trigger_level_fail_on_fuel.h"
#include "platform/animation/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using game::TriggerLEvelFailOnFuel;

class FuelTest : public level_testing::LevelFixture {
protected:
    TriggerLEvelFailOnFuel& fuel() { return component<TriggerLEvelFailOnFuel>("Canvas/Fuel"); }
    // The offer is the failed screen at a tenth of the speed; a failure runs at full speed.
    bool offerShown() { return screens() == "failed" && timeScale() == 0.1f; }
    bool failed() { return screens() == "failed" && timeScale() == 1.0f; }
};

TEST_F(FuelTest, OffersAfterTheFirstContinuationDependOnTheSceneName) {
    struct Case {
        const char* scene;
        int offers;
    };
    // Scenes 1, 2 and 3 have counts of their own and the other names here get 0. "10" shows that
    // the whole name is compared: a match on its first character would give it the 60 of scene 1.
    for (const Case& c : {Case{"1", 60}, Case{"2", 2}, Case{"3", 1}, Case{"4", 0}, Case{"10", 0}, Case{"Farm", 0}}) {
        SCOPED_TRACE(c.scene);
        loadLevel(c.scene);
        EXPECT_EQ(fuel().numberoftimes, c.offers);
        EXPECT_EQ(fuel().GL.get(), &logic());
        // The flag has to be down after a load, since a run-out reported while it is up is
        // ignored.
        EXPECT_FALSE(fuel().once1);
    }
}

TEST_F(FuelTest, PercentageRoundsHalvesToEven) {
    struct Case {
        float fill;
        const char* text;
    };
    // 0.425 gives 42.5 and goes down to 42, 0.435 gives 43.5 and goes up to 44. Rounding halves up
    // would turn the first into 43% and 0.005 into 1%.
    for (const Case& c : {Case{0.425f, "42%"}, Case{0.435f, "44%"}, Case{0.5f, "50%"}, Case{0.015f, "2%"}, Case{0.005f, "0%"},
                          Case{0.0f, "0%"}, Case{1.0f, "100%"}, Case{0.337f, "34%"}}) {
        EXPECT_EQ(TriggerLEvelFailOnFuel::percentageText(c.fill), c.text) << c.fill;
    }
}

TEST_F(FuelTest, PercentageTextFollowsTheGaugeOnlyWhenAsked) {
    for (const bool respawncheck : {true, false}) {
        SCOPED_TRACE(respawncheck);
        loadLevel();
        component<engine::Animator>("Canvas/Fuel").setEnabled(false);  // hold the gauge still
        auto& text = component<engine::Text>("Canvas/Failed/Percentage");
        text.text = "before";
        fuel().respawncheck = respawncheck;
        component<engine::Image>("Canvas/Fuel").setFillAmount(0.425f);
        // The frame gives the component its chance to write the text; without it the false case
        // would pass whatever the flag did.
        harness.frames(1);
        EXPECT_EQ(text.text, respawncheck ? "42%" : "before");
    }
}

TEST_F(FuelTest, FirstRunOutShowsTheOfferOnce) {
    loadLevel();
    fuel().LevelOverCallOfGameLogic();
    EXPECT_TRUE(offerShown());
    EXPECT_TRUE(fuel().once1);
    // Takes the offer off the screen first, so that a second offer would be visible as a change.
    logic().BackToGame();
    fuel().LevelOverCallOfGameLogic();
    EXPECT_EQ(screens(), "none") << "a second call while once1 holds changes nothing";
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(FuelTest, ContinuationsInAllDependOnTheLevel) {
    struct Case {
        const char* scene;
        int continuations;
    };
    // One more than the offers of the scene, because the first run-out makes its offer without
    // using up numberoftimes. Scene 2 starts at 2: the offers come with 2, 1 and 0 left, and the
    // run-out after the third continuation fails the level.
    for (const Case& c : {Case{"1", 61}, Case{"2", 3}, Case{"3", 2}, Case{"4", 1}, Case{"7", 1}}) {
        SCOPED_TRACE(c.scene);
        loadLevel(c.scene);
        fuel().LevelOverCallOfGameLogic();
        int continued = 0;
        // The cap lies above the largest expected count, 61, so offers that never run out end in a
        // failed comparison instead of an endless loop.
        while (offerShown() && continued < 100) {
            fuel().RewardVideoAction();
            ++continued;
            EXPECT_EQ(screens(), "none");
            fuel().LevelFAilAfterREspawnGameLogic();  // the continued gauge ran out
        }
        EXPECT_EQ(continued, c.continuations);
        EXPECT_TRUE(failed());
        EXPECT_EQ(fuel().numberoftimes, 0);
    }
}

TEST_F(FuelTest, SecondRunOutWithoutContinuingIsIgnored) {
    loadLevel("2");
    fuel().LevelOverCallOfGameLogic();
    fuel().RewardVideoAction();
    fuel().LevelFAilAfterREspawnGameLogic();
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(fuel().numberoftimes, 1);
    EXPECT_TRUE(fuel().once3());
    fuel().FailItPleasse();
    EXPECT_TRUE(failed());
    // Set by hand as a marker: a call that got through would either count the last offer down to 0
    // or fail the level and put the scale back to 1.
    harness.setTimeScale(0.1f);
    fuel().LevelFAilAfterREspawnGameLogic();
    EXPECT_EQ(fuel().numberoftimes, 1) << "only the first call acts until BackToGame";
    EXPECT_EQ(timeScale(), 0.1f);
}

TEST_F(FuelTest, DecliningOrRunningOutOfTimeFailsTheLevel) {
    for (const char* method : {"FailItPleasse", "levelFailerAfterCompTime"}) {
        SCOPED_TRACE(method);
        loadLevel();
        fuel().LevelOverCallOfGameLogic();
        call("Canvas/Fuel", method);
        EXPECT_TRUE(failed());
        // The whole list is compared, so the banner has to come before the interstitial and a
        // further request fails the test.
        EXPECT_EQ(adRequests(), (std::vector<std::string>{"ShowLargeBanner", "ShowInterstitialAd"}));
    }
}

// The gauge's own animations drive it: 20 s to the first run-out, 10 s after a continuation.
TEST_F(FuelTest, GaugeAnimationsBringTheOfferAndThenTheFailure) {
    loadLevel("5");
    // 19.9 s and then 0.2 s more put the 20 s run-out between two checks; the 10 s gauge further
    // down is bracketed in the same way.
    gameSeconds(19.9);
    EXPECT_EQ(screens(), "main");
    gameSeconds(0.2);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(component<engine::Text>("Canvas/Failed/Percentage").text, "0%");
    harness.seconds(5.0);
    EXPECT_TRUE(offerShown()) << "the offer waits for the player";
    call("Canvas/Fuel", "RewardVideoAction");
    harness.frames(1);
    // The frame just run has already drained a little, hence the tolerance: at an even drain over
    // 10 s, 0.01 is 0.1 s.
    EXPECT_NEAR(component<engine::Image>("Canvas/Fuel").fillAmount(), 1.0f, 0.01f) << "a fresh gauge";
    gameSeconds(9.9);
    EXPECT_EQ(screens(), "none");
    gameSeconds(0.2);
    EXPECT_TRUE(failed()) << "scene 5 has no offer left after continuing";
}

TEST_F(FuelTest, SharedFlagOutlivesTheScene) {
    loadLevel("2");
    fuel().LevelOverCallOfGameLogic();
    fuel().RewardVideoAction();
    fuel().LevelFAilAfterREspawnGameLogic();
    ASSERT_TRUE(fuel().once3());
    loadLevel("2");
    EXPECT_TRUE(fuel().once3()) << "class-wide, kept across loads";
    // Scene 2 has offers to give, yet the flag left up by the earlier level makes this call do
    // nothing and the new level plays on.
    fuel().LevelFAilAfterREspawnGameLogic();
    EXPECT_EQ(screens(), "main");
}

}  // namespace
