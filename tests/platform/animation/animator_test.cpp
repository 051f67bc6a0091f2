#include "platform/animation/animator.h"

#include "platform/animation/animation.h"
#include "platform/animation/animator_controller.h"
#include "platform/registry/registry.h"
#include "platform/ui/image.h"
#include "support/scene_harness.h"

#include <gtest/gtest.h>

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

    // A new controller, or switching the animator off and on, starts again at the default state.
    animator->setController(controller);
    EXPECT_TRUE(animator->isPlaying());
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

}  // namespace
