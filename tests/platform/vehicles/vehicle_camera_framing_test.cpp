// The follow camera frames the whole rig: in every view the car and the implement it pulls stand
// inside the band of the picture clear of the driving controls, the camera backing off at once when
// the implement comes on and coming back in smoothly when it goes; and it stays above the ground.
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/collider_outline.h"
#include "platform/vehicles/chase_framing.h"
#include "platform/vehicles/vehicle_camera.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

// The band the camera keeps the rig in, and the shape of picture it works for (60 degrees high).
constexpr float kSide = 0.45f, kTop = 0.8f, kBottom = 0.7f;

class CameraFramingTest : public VehicleFixture {
protected:
    CameraFramingTest() : vehicle(car("Tractor")), camera(harness.scene().createObject("Camera").addComponent<engine::VehicleCamera>()) {
        // The implement's working box behind the car, on while it is attached.
        auto box = std::make_unique<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0, 0.5f, -3.9f};
        box->size = {4.4f, 1.0f, 2.2f};
        implement = &static_cast<engine::BoxCollider&>(vehicle.gameObject().addComponent(std::move(box)));
    }

    // The furthest any corner of the rig stands out of the band, in shares of the band (1: on its edge).
    float worstInBand() {
        std::vector<glm::vec3> corners;
        for (const engine::Collider* c : vehicle.gameObject().getComponents<engine::Collider>()) {
            if (c->enabled()) engine::appendOutline(*c, corners);
        }
        const float tanUp = std::tan(glm::radians(30.0f));
        const float tanSide = tanUp * engine::kNarrowestAspect;
        const glm::quat toCamera = glm::inverse(camera.transform().rotation());
        float worst = 0.0f;
        for (const glm::vec3& corner : corners) {
            const glm::vec3 p = toCamera * (corner - camera.transform().position());
            if (p.z <= 0.0f) return 1e9f;
            worst = std::max(worst, std::abs(p.x) / (p.z * tanSide * kSide));
            worst = std::max(worst, p.y >= 0.0f ? p.y / (p.z * tanUp * kTop) : -p.y / (p.z * tanUp * kBottom));
        }
        return worst;
    }

    engine::VehicleController& vehicle;
    engine::VehicleCamera& camera;
    engine::BoxCollider* implement = nullptr;
};

TEST_F(CameraFramingTest, EveryViewFramesTheCarWithItsImplement) {
    struct View {
        float distance, height, pitch;
    };
    // The ground levels' views: close and low, from high above, high and wide, the default chase.
    for (const View& v : {View{6.5f, 2.4f, 9}, View{6, 30, 75}, View{18, 17, 42}, View{11, 4.5f, 13}}) {
        SCOPED_TRACE(testing::Message() << v.distance << ", " << v.height << ", " << v.pitch);
        camera.thirdPersonDistance = v.distance;
        camera.thirdPersonHeight = v.height;
        camera.thirdPersonPitch = v.pitch;
        seconds(3);
        EXPECT_LE(worstInBand(), 1.001f);
        EXPECT_NEAR(glm::degrees(std::asin(-camera.transform().forward().y)), v.pitch, 0.05f) << "it backs off along its line of sight";
    }
}

TEST_F(CameraFramingTest, BacksOffAtOnceWhenTheImplementComesOnAndInSmoothlyWhenItGoes) {
    camera.thirdPersonDistance = 6.5f;
    camera.thirdPersonHeight = 2.4f;
    camera.thirdPersonPitch = 9.0f;
    implement->setEnabled(false);
    seconds(3);
    const float alone = camera.frameBackOff();
    implement->setEnabled(true);
    harness.frames(1);
    EXPECT_GT(camera.frameBackOff(), alone + 1.0f);
    EXPECT_LE(worstInBand(), 1.001f) << "no frame cuts the implement";

    const float pulling = camera.frameBackOff();
    implement->setEnabled(false);
    harness.frames(1);
    EXPECT_LT(camera.frameBackOff(), pulling);
    EXPECT_GT(camera.frameBackOff(), (pulling + alone) * 0.5f) << "it should ease in, not jump";
    seconds(4);
    EXPECT_NEAR(camera.frameBackOff(), alone, 0.05f);
}

TEST_F(CameraFramingTest, StaysAMetreAboveTheGround) {
    implement->setEnabled(false);
    camera.thirdPersonDistance = 8.0f;
    camera.thirdPersonHeight = -3.0f;  // a view that would put it under the ground
    camera.thirdPersonPitch = 0.0f;
    seconds(2);
    EXPECT_GE(camera.transform().position().y, 1.0f - 1e-3f);
}

}  // namespace
}  // namespace vehicles_test
