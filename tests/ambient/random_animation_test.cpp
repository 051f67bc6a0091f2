// Animals: a clip drawn every 3.5 s of game time from a seeded generator, walking only while a
// walking clip plays (0 and 7, and 8 when tagged "move"), and animals that cannot work.
#include <gtest/gtest.h>

#include "ambient/random_animation.h"
#include "ambient_fixture.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/assets/assets.h"
#include "platform/core/random.h"
#include "platform/motion/path_follower.h"

namespace {

// Used both by loadAnimal for the game's generator and by expectedDraws for its copy; the two
// sequences match only while the seeds do.
constexpr unsigned kSeed = 2024;
constexpr int kDraws = 40;

// Loads one animal, Cow, and reads back its clip and its mover. Scenes refer to clips by name, so
// the constructor adds them to the assets before a test loads anything.
class RandomAnimationTest : public ambient_testing::AmbientFixture {
protected:
    RandomAnimationTest() {
        // At 0.05 s a frame, the 3.5 s between draws is 70 frames.
        harness.host().setFrameDelta(0.05);
        // The clips loop so that one drawn clip goes on playing until the next draw replaces it,
        // and playing() can name it at any moment between.
        for (int i = 0; i < 9; ++i) harness.host().assets().add<engine::AnimationClip>("Clip" + std::to_string(i))->loop = true;
        harness.host().assets().add<engine::AnimationClip>("Default")->loop = true;
    }

    // `range` becomes Rangeel and `clips` sets the length of the list, so the two can differ.
    // Without `mover` the animal gets no PathFollower, and mover() returns null.
    void loadAnimal(const std::string& tag, int range, bool mover, int clips = 9) {
        std::string list;
        // Puts a comma before every entry but the first: two clips give "Clip0", "Clip1".
        for (int i = 0; i < clips; ++i) list += (i ? ", \"Clip" : "\"Clip") + std::to_string(i) + "\"";
        const std::string moverJson =
            mover ? R"(, {"type": "PathFollower", "fields": {"points": [[0, 0, 0], [20, 0, 0]], "loop": "pingPong", "speed": 1}})" : "";
        // Seeded again on each load, before the scene exists, so the animal's first draw is the
        // first number of the sequence whatever earlier cases used up.
        harness.host().services().random->seed(kSeed);
        harness.loadText(R"({"objects": [{"name": "Cow", "tag": ")" + tag + R"(", "components": [
            {"type": "Animation", "fields": {"clip": "Default"}})" +
                         moverJson + R"(,
            {"type": "RandomAnimation", "fields": {"CurrentObj": "Cow", "Rangeel": )" +
                         std::to_string(range) + R"(, "allanim": [)" + list + R"(]}}]}]})");
    }
    engine::Animation& player() { return component<engine::Animation>("Cow"); }
    engine::PathFollower* mover() { return harness.object("Cow").getComponent<engine::PathFollower>(); }
    std::string playing() {
        const engine::AnimationClip* clip = player().playingClip();
        return clip ? clip->name : "none";
    }
};

// The draws the animal must make: the same generator, seeded the same way.
std::vector<int> expectedDraws(int range) {
    // This mirrors the game only as long as the animal takes one range(0, range) per draw and
    // nothing else in the scene uses the shared generator. The upper bound is left out: a range of
    // 9 gives 0 to 8, matching Clip0 to Clip8.
    engine::Random random(kSeed);
    std::vector<int> draws;
    for (int i = 0; i < kDraws; ++i) draws.push_back(random.range(0, range));
    return draws;
}

TEST_F(RandomAnimationTest, EveryThreeAndAHalfSecondsADrawnClipPlaysAndOnlyWalkingClipsWalk) {
    struct Case {
        std::string what;
        std::string tag;
        int range;
        bool hasMover;
    };
    // The first two cases differ only in the tag, which decides clip 8. With a range of 7 the
    // draws end at 6, so clip 0 is the one walking clip left.
    const Case cases[] = {
        {"tagged move: 0, 7 and 8 walk", "move", 9, true},
        {"another tag: 8 stands", "Untagged", 9, true},
        {"Rangeel 7: only clip 0 walks", "Untagged", 7, true},
        {"no mover: only clips change", "move", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadAnimal(c.tag, c.range, c.hasMover);
        harness.frames(1);
        EXPECT_EQ(playing(), "Default");
        if (c.hasMover) {
            EXPECT_TRUE(mover()->isPaused()) << "an animal starts standing";
        }
        harness.seconds(3.3);
        EXPECT_EQ(playing(), "Default") << "no draw before 3.5 s";

        const std::vector<int> draws = expectedDraws(c.range);
        // Clip 8 is where the tag matters; if it never came up, the first two cases would prove
        // the same thing.
        if (c.range == 9) {
            ASSERT_NE(std::find(draws.begin(), draws.end(), 8), draws.end()) << "the seed must draw clip 8";
        }
        // Each check falls 0.2 s after a draw. The first step is 3.5 + 0.2 - 3.3 = 0.4 s, and each
        // later one is a full 3.5 s.
        double now = 3.3;
        for (int i = 0; i < kDraws; ++i) {
            const double drawAt = 3.5 * (i + 1);
            harness.seconds(drawAt + 0.2 - now);
            now = drawAt + 0.2;
            const int a = draws[static_cast<std::size_t>(i)];
            // Stops at the first mismatch, because one extra or missing draw would shift all that
            // follow.
            ASSERT_EQ(playing(), "Clip" + std::to_string(a)) << "draw " << i;
            if (!c.hasMover) continue;
            const bool walks = a == 0 || a == 7 || (a == 8 && c.tag == "move");
            ASSERT_EQ(mover()->isPaused(), !walks) << "draw " << i << " of clip " << a;
        }
    }
}

// Between two draws the animal moves exactly when the clip drawn last is a walking one.
TEST_F(RandomAnimationTest, ItMovesAlongItsPathOnlyBetweenAWalkingDrawAndTheNext) {
    loadAnimal("move", 9, true);
    const std::vector<int> draws = expectedDraws(9);
    // The loop watches from 3.6 s to 6.8 s, then skips 0.3 s over the draw at 7.0 s. Together that
    // is 3.5 s, so round i always lies between draw i and the next.
    harness.seconds(3.6);  // just after the first draw
    int walked = 0, stood = 0;
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 before = harness.object("Cow").transform().position();
        harness.seconds(3.2);  // up to just before the next draw
        // Compared exactly: a standing animal may not shift at all.
        const bool moved = harness.object("Cow").transform().position() != before;
        const int a = draws[static_cast<std::size_t>(i)];
        EXPECT_EQ(moved, a == 0 || a == 7 || a == 8) << "after draw " << i << " of clip " << a;
        (moved ? walked : stood) += 1;
        harness.seconds(0.3);
    }
    // The sample has to hold both kinds; otherwise an animal that always walked or always stood
    // could pass.
    EXPECT_GT(walked, 0);
    EXPECT_GT(stood, 0);
}

TEST_F(RandomAnimationTest, ThePausedGameHoldsTheDraws) {
    loadAnimal("move", 9, true);
    harness.frames(1);
    harness.setTimeScale(0);
    // Twenty seconds would span five draws if the pause did not hold them. The clip after resuming
    // must be the first of the sequence, so the pause used up no numbers either.
    harness.seconds(20);
    EXPECT_EQ(playing(), "Default");
    harness.setTimeScale(1);
    harness.seconds(3.6);
    EXPECT_EQ(playing(), "Clip" + std::to_string(expectedDraws(9).front()));
}

TEST_F(RandomAnimationTest, AnAnimalThatCannotWorkSaysSoAndTheSceneRunsOn) {
    struct Case {
        std::string what;
        std::string json;
        std::string line;
    };
    // In the "no player" case the cow does have an Animation, but CurrentObj is not set, and the
    // component has to report that rather than fall back on its own object.
    const Case cases[] = {
        {"no clips", R"({"type": "RandomAnimation", "fields": {"CurrentObj": "Cow", "Rangeel": 3}})", "no clips to draw from"},
        {"no player", R"({"type": "RandomAnimation", "fields": {"Rangeel": 2, "allanim": ["Clip0", "Clip1"]}})", "no animation player"},
        {"Rangeel past the clips",
         R"({"type": "RandomAnimation", "fields": {"CurrentObj": "Cow", "Rangeel": 12, "allanim": ["Clip0", "Clip1"]}})",
         "Rangeel 12 is more than the 2 clips"},
        {"no mover", R"({"type": "RandomAnimation", "fields": {"CurrentObj": "Cow", "Rangeel": 2, "allanim": ["Clip0", "Clip1"]}})",
         "no path mover; it only changes clips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.loadText(R"({"objects": [
            {"name": "Cow", "components": [{"type": "Animation", "fields": {"clip": "Default"}}, )" +
                         c.json + R"(]},
            {"name": "Fan", "components": [{"type": "RoataionScript", "fields": {"y": 1}}]}]})");
        // Long enough for eleven draws, so a Rangeel of 12 over 2 clips has many chances to pick a
        // missing one.
        harness.seconds(40);
        EXPECT_TRUE(logged(c.line));
        // The fan turns 1 degree a frame. Forty seconds is about 800 frames, two full turns and 80
        // degrees; a run ending on a whole turn would read as 0.
        EXPECT_GT(harness.object("Fan").transform().localEulerAngles().y, 0.0f);
        const engine::AnimationClip* clip = player().playingClip();
        ASSERT_NE(clip, nullptr);
        if (c.what == "Rangeel past the clips") {
            // No seed is set in this test, so either listed clip is accepted, but Default is not:
            // drawing must have gone on.
            EXPECT_TRUE(clip->name == "Clip0" || clip->name == "Clip1");
        }
    }
}

}  // namespace
