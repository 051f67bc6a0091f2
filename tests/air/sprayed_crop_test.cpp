// The sprayed field's crop: tufts turn to the sprayed colour where the booms pass while the spray
// runs, in a band that follows the flight (not the field's cells) with a soft fringe at the boom
// ends, and the rest follows once the work is done.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "air/air_fixture.h"
#include "air/sprayed_crop.h"
#include "platform/graphics/mesh_renderer.h"

namespace {

// A crop of 40 x 40 tufts, 0.5 m apart, from (-10, 0, -10): booms 7.6 m across with a 0.7 m fringe.
const std::string kCropField = air_testing::helicopterScene(R"(,
  { "name": "Crop", "position": [-10, 0, -10], "components": [ { "type": "SprayedCrop", "fields": { "Sprayer": "Heli",
      "SprayedColor": [0, 1, 0, 1], "SwathCentre": [0, 0.5, 0], "SwathSize": [7.6, 2], "Reach": 7.6, "Fringe": 0.7,
      "FadeSeconds": 0.2, "FinishSeconds": 1 } } ],
    "grid": { "count": [40, 40], "spacing": [0.5, 0.5], "name": "Tuft {i}",
      "template": { "name": "Tuft", "components": [ { "type": "MeshRenderer", "fields": { "primitive": "tuft", "color": [1, 1, 0, 1] } } ] } } })");

class SprayedCropTest : public air_testing::AirFixture {
protected:
    void SetUp() override { load(kCropField); }

    game::SprayedCrop& crop() { return *object("Crop").getComponent<game::SprayedCrop>(); }
    glm::vec3 tuftAt(int i) const { return {-10.0f + 0.5f * static_cast<float>(i % 40), 0.0f, -10.0f + 0.5f * static_cast<float>(i / 40)}; }
    // Flies the helicopter in a straight line at `height`, heading `yawDegrees`, from `from` to `to`.
    void fly(glm::vec3 from, glm::vec3 to, float height, float yawDegrees) {
        const glm::quat heading = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
        const int steps = static_cast<int>(glm::length(to - from) / 0.25f);
        for (int s = 0; s <= steps; ++s) {
            const glm::vec3 p = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
            object("Heli").transform().setPositionAndRotation({p.x, height, p.z}, heading);
            step();
        }
        for (int s = 0; s < 30; ++s) step();  // the colours catch up
    }
};

// A pass along a diagonal, 30 degrees off the field's axes: full spray within the booms, none past
// their fringe, and a tuft's colour is its share of the spray.
TEST_F(SprayedCropTest, APassTurnsABandAlongTheFlightWithASoftEdge) {
    heli().StartEffectDrop();
    const glm::vec3 dir(std::sin(glm::radians(30.0f)), 0.0f, std::cos(glm::radians(30.0f)));
    fly(-dir * 9.0f, dir * 9.0f, 3.0f, 30.0f);
    const std::vector<float> amounts = crop().sprayedAmounts();
    ASSERT_EQ(amounts.size(), 1600u);
    int full = 0, partial = 0;
    for (int i = 0; i < 1600; ++i) {
        const glm::vec3 p = tuftAt(i);
        const float along = glm::dot(p, dir);
        if (std::abs(along) > 7.0f) continue;  // beyond the pass's ends
        const float across = std::abs(p.x * dir.z - p.z * dir.x);
        SCOPED_TRACE("tuft " + std::to_string(i) + ", " + std::to_string(across) + " m from the flight line");
        if (across < 3.4f) {
            EXPECT_FLOAT_EQ(amounts[i], 1.0f);
            ++full;
        } else if (across > 4.2f) {
            EXPECT_FLOAT_EQ(amounts[i], 0.0f);
        } else {
            partial += amounts[i] > 0.0f && amounts[i] < 1.0f;
        }
        const engine::Color c = object("Crop/Tuft " + std::to_string(i)).getComponent<engine::MeshRenderer>()->color;
        EXPECT_NEAR(c.r, 1.0f - amounts[i], 1e-5f);  // yellow (1, 1, 0) toward green (0, 1, 0)
    }
    EXPECT_GT(full, 300);
    EXPECT_GT(partial, 10) << "the fringe shades off";
}

// The crop takes no spray unless the spray runs and the booms are within reach.
TEST_F(SprayedCropTest, NothingTurnsWithTheSprayOffOrTheBoomsOutOfReach) {
    struct Case {
        bool sprayOn;
        float height;
    };
    for (const Case c : {Case{false, 3.0f}, Case{true, 9.0f}}) {
        SCOPED_TRACE(std::string(c.sprayOn ? "spray on" : "spray off") + " at " + std::to_string(c.height) + " m");
        load(kCropField);
        if (c.sprayOn) heli().StartEffectDrop();
        fly({0, 0, -9}, {0, 0, 9}, c.height, 0.0f);
        for (const float amount : crop().sprayedAmounts()) ASSERT_EQ(amount, 0.0f);
    }
}

TEST_F(SprayedCropTest, TheRestOfTheCropFollowsWhenTheWorkIsDone) {
    heli().StartEffectDrop();
    fly({0, 0, -9}, {0, 0, 0}, 3.0f, 0.0f);
    heli().onceTime = true;
    heli().StopEffectDrop();
    step();
    int turning = 0;
    for (const float amount : crop().sprayedAmounts()) turning += amount < 1.0f;
    EXPECT_GT(turning, 1000) << "a second of fade, not all at once";
    for (int s = 0; s < 60; ++s) step();
    for (const float amount : crop().sprayedAmounts()) ASSERT_FLOAT_EQ(amount, 1.0f);
}

}  // namespace
