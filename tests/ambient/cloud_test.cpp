// Clouds: the box filled at start, one spawn attempt per interval up to the maximum, removal at the
// box's x and z sides (never for height), the drift step, and spawners that cannot work.
#include <gtest/gtest.h>

#include <cmath>

#include "ambient/cloud_behav.h"
#include "ambient/cloud_self.h"
#include "ambient_fixture.h"
#include "platform/graphics/particle_system.h"
#include "platform/scene/scene.h"

namespace {

// The knobs of one generated scene, turned into JSON by skyScene. Designated initialisers have to
// name the fields in this order, as {.max = 0, .interval = 1, .x = 10} does.
struct Sky {
    int max = 10;
    int interval = 3;
    float x = 1000, y = 50, z = 1000;
    float speed = 0;
    std::string templates = R"("cloud_1": "Sky/Templates/A", "cloud_2": "Sky/Templates/B", "cloud_3": "Sky/Templates/C")";
    // Each object brings its own leading comma, because skyScene appends this text straight after
    // the Templates object in the same children array.
    std::string clouds = "";  // clouds placed by hand, as JSON objects
};

// Joins raw JSON pieces into one root, Sky, which carries the spawner. The templates sit under an
// inactive child, and hand-placed clouds become siblings of that child, so they are found as
// "Sky/Cloud".
std::string skyScene(const Sky& s) {
    const std::string cloud =
        R"({"type": "cloud_self", "fields": {"speed": )" + std::to_string(s.speed) + R"(}}, {"type": "ParticleSystem"})";
    // The separator after the templates is dropped when there are none; otherwise the fields would
    // open with a comma and the JSON would not parse.
    return R"({"objects": [{"name": "Sky", "components": [{"type": "cloud_behav", "fields": {)" + s.templates +
           (s.templates.empty() ? "" : ", ") + R"("clusterx": )" + std::to_string(s.x) + R"(, "clustery": )" + std::to_string(s.y) +
           R"(, "clusterz": )" + std::to_string(s.z) + R"(, "cloud_count_max": )" + std::to_string(s.max) + R"(, "spawn_interval": )" +
           std::to_string(s.interval) + R"(}}], "children": [{"name": "Templates", "active": false, "children": [)" +
           R"({"name": "A", "components": [)" + cloud + "]}," + R"({"name": "B", "components": [)" + cloud + "]}," +
           R"({"name": "C", "components": [)" + cloud + "]}]}" + s.clouds + "]}]}";
}

class CloudTest : public ambient_testing::AmbientFixture {
protected:
    void load(const Sky& sky) { harness.loadText(skyScene(sky)); }
    game::cloud_behav& spawner() { return component<game::cloud_behav>("Sky"); }
    // Clouds alive in the box (the switched-off templates do not count).
    int liveClouds() { return static_cast<int>(harness.scene().findComponents<game::cloud_self>().size()); }
};

// The speed stays 0, so the clouds are still where the fill put them when their positions are
// checked after six seconds.
TEST_F(CloudTest, TheBoxStartsFullAndNeverHoldsMoreThanTheMaximum) {
    for (const int max : {0, 1, 4, 10}) {
        SCOPED_TRACE(max);
        load({.max = max, .interval = 1});
        harness.frames(1);
        EXPECT_EQ(liveClouds(), max);
        harness.seconds(6);  // six more timed attempts
        EXPECT_EQ(liveClouds(), max);
        // The spawner keeps its own count, which has to agree with the clouds really in the scene.
        EXPECT_EQ(spawner().cloud_count_cur, max);
        for (auto* cloud : harness.scene().findComponents<game::cloud_self>()) {
            const glm::vec3 p = cloud->transform().localPosition();
            EXPECT_TRUE(p.x >= 1 && p.x <= 1000 && p.y >= 1 && p.y <= 50 && p.z >= 1 && p.z <= 1000);
        }
    }
}

// With room to spare, one cloud enters at x = 10 every interval: none a little before the attempt, one
// a little after it.
TEST_F(CloudTest, OneCloudEntersEveryInterval) {
    for (const int interval : {1, 3, 5}) {
        SCOPED_TRACE(interval);
        load({.max = 2, .interval = interval});
        harness.frames(1);  // full at 2; the first frame's attempt finds no room
        // Raised only after the fill, so the box holds 2 clouds and has 98 free places.
        spawner().cloud_count_max = 100;
        double now = 0;
        for (int k = 1; k <= 3; ++k) {
            // For an interval of 3 the first round runs 2.8 s and expects 2 clouds, then 0.4 s
            // more and expects 3. The second round runs 6 - 0.2 - 3.2 = 2.6 s to reach 5.8 s. The
            // frame run before the loop is not in `now`; the 0.2 s margin has to absorb it.
            harness.seconds(k * interval - 0.2 - now);
            EXPECT_EQ(liveClouds(), 1 + k) << "before attempt " << k;
            harness.seconds(0.4);
            now = k * interval + 0.2;
            EXPECT_EQ(liveClouds(), 2 + k) << "after attempt " << k;
        }
        int atEntry = 0;
        // Adds 1 for each match. The exact comparison works because clouds with speed 0 stay on
        // their entry point.
        for (auto* cloud : harness.scene().findComponents<game::cloud_self>()) atEntry += cloud->transform().localPosition().x == 10.0f;
        EXPECT_EQ(atEntry, 3);
    }
}

TEST_F(CloudTest, ACloudGoesWhenItReachesAnXOrZSideButNeverForHeight) {
    struct Case {
        glm::vec3 position;
        bool stays;
    };
    // The box is 100 by 20 by 100. Heights of 500 and -20 are kept, while x or z of exactly 0 or
    // 100 already counts as outside. The last case is outside on both axes and must still lower
    // the count only once, from 1 to 0.
    const Case cases[] = {
        {{50, 10, 50}, true},  {{50, 500, 50}, true},  {{50, -20, 50}, true}, {{100, 10, 50}, false}, {{0, 10, 50}, false},
        {{-5, 10, 50}, false}, {{50, 10, 100}, false}, {{50, 10, 0}, false},  {{120, 10, -3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y << ", " << c.position.z);
        // A maximum of 0 keeps the starting fill empty, so the hand-placed cloud is the only one.
        Sky sky{.max = 0, .x = 100, .y = 20, .z = 100};
        sky.clouds = R"(, {"name": "Cloud", "position": [)" + std::to_string(c.position.x) + ", " + std::to_string(c.position.y) + ", " +
                     std::to_string(c.position.z) + R"(], "components": [{"type": "cloud_self", "fields": {"speed": 0}}]})";
        load(sky);
        // The spawner did not create this cloud, so its count is set by hand before the first
        // frame; a removal can then be seen to bring it back to 0.
        spawner().cloud_count_cur = 1;
        harness.frames(2);
        EXPECT_EQ(liveClouds(), c.stays ? 1 : 0);
        EXPECT_EQ(spawner().cloud_count_cur, c.stays ? 1 : 0);
        EXPECT_EQ(harness.scene().find("Sky/Cloud") != nullptr, c.stays);
    }
}

// x moves by `speed` each frame whatever the frame time; z by `speed` per second of game time.
TEST_F(CloudTest, ACloudDriftsAFixedStepAFrameInXAndWithGameTimeInZ) {
    Sky sky{.max = 0};
    sky.clouds = R"(, {"name": "Cloud", "position": [100, 10, 100], "components": [{"type": "cloud_self", "fields": {"speed": 0.5}}]})";
    load(sky);
    // Ten frames of 0.1 s at speed 0.5 move x by 10 * 0.5 = 5 and z by 0.5 * 1 s = 0.5.
    harness.host().setFrameDelta(0.1);
    auto& cloud = harness.object("Sky/Cloud").transform();
    harness.frames(10);
    EXPECT_NEAR(cloud.localPosition().x, 105.0f, 1e-3);
    EXPECT_NEAR(cloud.localPosition().z, 100.5f, 1e-3);
    // With game time stopped, ten more frames still add 5 to x, but z has to stay at 100.5.
    harness.setTimeScale(0);
    harness.frames(10);
    EXPECT_NEAR(cloud.localPosition().x, 110.0f, 1e-3);
    EXPECT_NEAR(cloud.localPosition().z, 100.5f, 1e-3);
    EXPECT_NEAR(cloud.localPosition().y, 10.0f, 1e-3);
}

// In a box 10 wide the entry at x = 10 is already outside: the cloud goes in its first frame and
// frees its slot for the next attempt.
TEST_F(CloudTest, AnEntryOutsideANarrowBoxIsRemovedAtOnce) {
    load({.max = 0, .interval = 1, .x = 10});
    harness.frames(1);
    // The maximum was 0 during the first frame, so the count starts from 0 and the clouds below
    // come from the direct calls.
    spawner().cloud_count_max = 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Called directly rather than waiting for the timer. Each round takes the count from 0 to
        // 1 and back, so a slot that was not given back shows up in the same round.
        spawner().spawn_cloud(0);
        EXPECT_EQ(spawner().cloud_count_cur, 1);
        harness.frames(2);
        EXPECT_EQ(spawner().cloud_count_cur, 0);
        EXPECT_EQ(liveClouds(), 0);
    }
}

TEST_F(CloudTest, WhilePausedNoTimedSpawnComes) {
    load({.max = 1, .interval = 1});
    harness.frames(1);
    spawner().cloud_count_max = 10;
    harness.setTimeScale(0);
    // Five intervals' worth of frames pass while paused. After resuming, 1.2 s allows one attempt,
    // so 2 clouds are expected and not 7: missed attempts are not made up.
    harness.seconds(5);
    EXPECT_EQ(liveClouds(), 1);
    harness.setTimeScale(1);
    harness.seconds(1.2);
    EXPECT_EQ(liveClouds(), 2);
}

TEST_F(CloudTest, EachCloudDrawsItsSizeAndRollAsWholeNumbersInRange) {
    load({.max = 10});
    harness.frames(2);
    const auto clouds = harness.scene().findComponents<engine::ParticleSystem>();
    // The three templates have particle systems too, but they are inactive and must not be among
    // the 10. Stopping here on a wrong size also keeps the loop below from passing on an empty
    // list.
    ASSERT_EQ(clouds.size(), 10u);
    for (const engine::ParticleSystem* p : clouds) {
        EXPECT_GE(p->startSize, 900.0f);
        EXPECT_LE(p->startSize, 2499.0f);
        // Equal to its own floor only when whole: 900.5 would fail against 900.
        EXPECT_EQ(p->startSize, std::floor(p->startSize));
        EXPECT_GE(p->startRotation.z, 1.0f);
        EXPECT_LE(p->startRotation.z, 269.0f);
        EXPECT_EQ(p->startRotation.z, std::floor(p->startRotation.z));
    }
}

// Each case expects a different log text, so a line left by an earlier case cannot satisfy a later
// one.
TEST_F(CloudTest, ASpawnerThatCannotWorkSaysSoAndTheSceneRunsOn) {
    struct Case {
        std::string what;
        Sky sky;
        std::string line;
        int clouds;
    };
    Sky noTemplates{.max = 3};
    noTemplates.templates = "";
    Sky noBox{.max = 3, .x = 0};
    // The gap is in the middle: the spawner has to report it and still fill all 3 places from the
    // two templates left.
    Sky oneMissing{.max = 3};
    oneMissing.templates = R"("cloud_1": "Sky/Templates/A", "cloud_3": "Sky/Templates/C")";
    const Case cases[] = {
        {"no templates", noTemplates, "no cloud templates", 0},
        {"no box", noBox, "no cloud box", 0},
        {"one template missing", oneMissing, "a cloud template is missing", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first '[' opens the root objects array, so the fan goes in ahead of Sky and its
        // trailing comma separates the two.
        std::string text = skyScene(c.sky);
        // Something else in the scene that must go on working.
        text.insert(text.find('[') + 1, R"({"name": "Fan", "components": [{"type": "RoataionScript", "fields": {"y": 2}}]}, )");
        harness.loadText(text);
        harness.frames(10);
        EXPECT_TRUE(logged(c.line));
        EXPECT_EQ(liveClouds(), c.clouds);
        // The fan turns 2 degrees a frame, so 10 frames give 20.
        EXPECT_NEAR(harness.object("Fan").transform().localEulerAngles().y, 20.0f, 1e-3);
    }
}

}  // namespace
