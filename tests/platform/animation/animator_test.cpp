#include "platform/animation/animator.h"

#include "platform/animation/animation.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"
#include "platform/ui/image.h"
#include "support/scene_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class Gauge : public engine::Component {
public:
    int ranOut = 0;
    void RanOut() { ++ranOut; }
};

// A fuel gauge: the fill drains from 1 to 0 over 2 s, then an event says the fuel ran out.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() : harness([](engine::Registry& r) { r.add<Gauge>("Gauge").method("RanOut", &Gauge::RanOut); }) {
        drain = std::make_shared<engine::AnimationClip>();
        drain->name = "Drain";
        drain->length = 2.0f;
        drain->curves = {{"", "Image", "fillAmount", {{0, 1}, {2, 0}}}};
        drain->events = {{2.0f, "RanOut", std::nullopt}};
        controller = std::make_shared<engine::AnimatorController>();
        controller->name = "Fuel";
        controller->states = {{"Drain", drain, 1.0f, ""}};

        engine::SceneObject& o = harness.scene().createObject("Fuel");
        image = &o.addComponent<engine::Image>();
        gauge = &o.addComponent<Gauge>();
        animator = &o.addComponent<engine::Animator>();
        animator->setController(controller);
        harness.host().setFrameDelta(0.05);
    }

    testing_support::SceneHarness harness;
    engine::AssetRef<engine::AnimationClip> drain;
    engine::AssetRef<engine::AnimatorController> controller;
    engine::Image* image = nullptr;
    Gauge* gauge = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ACurveDrivesAFieldAndAnEventFiresOnceAtItsTimeOnGameTime) {
    harness.frames(20);  // 1 s
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4);
    harness.setTimeScale(0.1f);
    harness.frames(20);
    EXPECT_NEAR(image->fillAmount(), 0.45f, 1e-4);
    harness.setTimeScale(1.0f);
    harness.frames(40);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(gauge->ranOut, 1);
    EXPECT_FALSE(animator->isPlaying());
    const auto inUpdateWalk = [&] { return harness.runtime().activeScene().inFrameWalk(engine::Component::kUpdateHook, *animator); };
    EXPECT_FALSE(inUpdateWalk()) << "with its clip over it leaves the frame's walk";

    // A new controller, or switching the animator off and on, starts again at the default state.
    animator->setController(controller);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_TRUE(inUpdateWalk());
    harness.frames(10);
    animator->setEnabled(false);
    harness.frames(10);
    EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4);
    animator->setEnabled(true);
    harness.frames(1);
    EXPECT_NEAR(image->fillAmount(), 0.975f, 1e-4);
}

TEST_F(AnimatorTest, AStateMovesToItsNextStateAndAClipPlayerPlaysWhatItIsGiven) {
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = "Idle";
    idle->length = 1.0f;
    idle->loop = true;
    controller->states.front().next = "Idle";
    controller->states.push_back({"Idle", idle, 1.0f, ""});
    animator->speed = 4.0f;  // the 2 s drain takes 0.5 s
    harness.frames(12);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->isPlaying());

    auto& player = harness.scene().createObject("Animal").addComponent<engine::Animation>();
    player.clip = idle;
    player.play();
    harness.frames(100);
    EXPECT_TRUE(player.isPlaying());  // it loops
    player.clip = drain;
    player.play();  // the drain's event finds no receiver on "Animal": logged, nothing breaks
    harness.frames(50);
    EXPECT_FALSE(player.isPlaying());
}

// A figure's bones: each Euler part of a bone has its own curve, and the parts a clip leaves alone
// keep what the bone had, also when something else turned the bone between two frames. A curve on a
// bone that is not there, or on a property a transform lacks, is reported once.
TEST(ClipTransformCurvesTest, PartsOfABoneAreSetTogetherAndTheRestKept) {
    testing_support::SceneHarness harness;
    harness.host().setFrameDelta(0.05);
    engine::Scene& scene = harness.scene();
    engine::SceneObject& cow = scene.createObject("Cow");
    engine::SceneObject& body = scene.createObject("Body", &cow);
    engine::SceneObject& head = scene.createObject("Head", &body);
    head.transform().setLocalEulerAngles({0, 30, 0});

    auto nod = std::make_shared<engine::AnimationClip>();
    nod->name = "Nod";
    nod->length = 1.0f;
    nod->loop = true;
    nod->curves = {{"Body/Head", "Transform", "localEulerAngles.x", {{0, 0}, {1, 40}}},
                   {"Body/Head", "Transform", "localEulerAngles.z", {{0, 0}, {1, -20}}},
                   {"Body", "Transform", "localPosition.y", {{0, 1}, {1, 2}}},
                   {"Body", "Transform", "localScale.x", {{0, 1}, {1, 1}}},
                   {"Body/Tail", "Transform", "localEulerAngles.y", {{0, 0}, {1, 10}}},
                   {"Body", "Transform", "localRotation.y", {{0, 0}, {1, 10}}}};
    auto& player = cow.addComponent<engine::Animation>();
    player.clip = nod;
    player.play();

    const auto expectRotation = [&](const glm::vec3& euler) {
        const glm::quat want = engine::quatFromEuler(euler);
        EXPECT_NEAR(std::abs(glm::dot(head.transform().localRotation(), want)), 1.0f, 1e-5f)
            << "wanted " << euler.x << " " << euler.y << " " << euler.z;
    };
    harness.frames(10);  // half a lap
    expectRotation({20, 30, -10});
    EXPECT_NEAR(body.transform().localPosition().y, 1.5f, 1e-5f);

    head.transform().setLocalEulerAngles({5, 60, 0});  // a script turns the head
    harness.frames(2);
    expectRotation({24, 60, -12});

    const auto lines = harness.host().log().tail().last(50);
    const auto mentions = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(mentions("no object 'Body/Tail' below 'Cow'"), 1);
    EXPECT_EQ(mentions("Transform has no animatable 'localRotation'"), 1);
}

}  // namespace
