// The settings of the simulated ad networks as the console, the command line and ads.json give
// them, and the queue that holds their callbacks until a frame boundary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdk/ad_behaviour.h"
#include "platform/sdk/ad_queue.h"

namespace {

using engine::ads::AdBehaviour;
using engine::ads::AdFormat;

TEST(AdBehaviour, SettingsApplyOrSayWhatIsWrong) {
    struct Case {
        const char* setting;
        const char* value;
        const char* problem;  // empty: applied
    };
    const Case cases[] = {
        {"fill", "rewarded off", ""},
        {"fill", "rewarded:off", ""},  // the command line's form
        {"fill", "rewarded", "fill takes FORMAT on|off"},
        {"fill", "video off", "not 'video'"},
        {"loadfail", "all", ""},  // alone: on
        {"showfail", "appopen maybe", "not 'maybe'"},
        {"latency", "0.5", ""},
        {"latency", "-1", "latency takes SECONDS"},
        {"close", "fast", "close takes SECONDS"},
        {"reward", "before", ""},
        {"reward", "sometimes", "reward takes before|after|never"},
        {"consent", "required", ""},
        {"consent", "yes", "consent takes required|notrequired|obtained|error"},
        {"consentanswer", "dismiss", ""},
        {"expire", "never", ""},
        {"expire", "soon", "expire takes SECONDS"},
        {"colour", "red", "unknown ad setting 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.value);
        // A fresh object for each row keeps one setting from hiding or causing a problem in the
        // next.
        AdBehaviour b;
        const auto problem = b.apply(c.setting, c.value);
        if (std::string(c.problem).empty()) {
            // The message is streamed only if the check fails, and that is exactly when problem
            // holds a value to dereference.
            EXPECT_FALSE(problem) << *problem;
        } else {
            // Fatal, because the next line dereferences the result; a failure here ends the test
            // and leaves the later rows unchecked. The expected text need only be part of the
            // message, so the row "video off" passes for any message that contains not 'video'.
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

TEST(AdBehaviour, PerFormatSettingsChangeOnlyTheirFormatAndAllChangesEvery) {
    AdBehaviour b;
    ASSERT_FALSE(b.apply("fill", "static off"));
    EXPECT_FALSE(b.fills(AdFormat::Static));
    EXPECT_TRUE(b.fills(AdFormat::Interstitial));
    // The order matters: "all on" makes loads fail for every format, then "banner off" clears that
    // one again. The other way round, banner would fail too.
    ASSERT_FALSE(b.apply("loadfail", "all on"));
    ASSERT_FALSE(b.apply("loadfail", "banner off"));
    EXPECT_FALSE(b.failsLoad(AdFormat::Banner));
    EXPECT_TRUE(b.failsLoad(AdFormat::AppOpen));
}

TEST(AdBehaviour, TheConfigurationFileUsesTheSameSettings) {
    AdBehaviour b;
    // nlohmann::json keeps an object's keys sorted, so a walk over this one meets all before
    // rewarded, and consent before showfail, however the text is arranged.
    const auto problems = b.applyJson(nlohmann::json::parse(
        R"({"fill": {"all": true, "rewarded": false}, "latency": 0.5, "reward": "never", "consent": "sometimes",
            "showfail": {"banner": "yes"}})"));
    EXPECT_FALSE(b.fills(AdFormat::Rewarded));
    EXPECT_TRUE(b.fills(AdFormat::Banner));
    EXPECT_DOUBLE_EQ(b.latency, 0.5);
    EXPECT_EQ(b.reward, engine::ads::RewardTiming::Never);
    ASSERT_EQ(problems.size(), 2u) << "the bad values are named, the good ones apply";
    EXPECT_NE(problems[0].find("consent takes"), std::string::npos);
    EXPECT_NE(problems[1].find("showfail.banner is not true or false"), std::string::npos);
}

TEST(AdQueue, RunsWhatIsDueInOrderAndLeavesWhatItsCallbacksPostForTheNextRun) {
    engine::ads::AdQueue queue;
    std::string order;
    // The due times are posted as 0.2, 0.1, 0.2. The run at 0.3 has to go by time to put a first,
    // and keep the posting order of equal times to put b before c.
    queue.post(0.2, [&] { order += "b"; });
    queue.post(0.1, [&] { order += "a"; });
    queue.post(0.2, [&] {
        order += "c";
        queue.post(0.0, [&] { order += "d"; });  // due already, but posted during the run
    });
    queue.post(0.5, [&] { order += "e"; });
    queue.run(0.3);
    EXPECT_EQ(order, "abc");
    // The time is still 0.3, so d needed another run and not a later time; e, due at 0.5, goes on
    // waiting.
    queue.run(0.3);
    EXPECT_EQ(order, "abcd");
    queue.run(1.0);
    EXPECT_EQ(order, "abcde");
    EXPECT_TRUE(queue.empty());
}

}  // namespace
