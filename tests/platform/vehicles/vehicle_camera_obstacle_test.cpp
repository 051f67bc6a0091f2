// The follow camera against what stands between it and its vehicle: it comes in front of a wall at
// once, goes back out smoothly when the way is clear, holds still while nothing moves, and is not
// pulled in by the ground, the vehicle, things that move or triggers.
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/vehicles/vehicle_camera.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

class CameraObstacleTest : public VehicleFixture {
protected:
    // The car at the origin heading +z: the default view wants the camera behind it and above it.
    CameraObstacleTest() : vehicle(car("Tractor")), camera(harness.scene().createObject("Camera").addComponent<engine::VehicleCamera>()) {}

    // A box 10 m wide and 8 m high across the line behind the car, its near face at z = -4.8.
    engine::SceneObject& wall(const std::string& name) {
        auto& o = harness.scene().createObject(name);
        o.transform().setPosition({0, 4, -5});
        auto box = std::make_unique<engine::BoxCollider>();
        box->size = {10, 8, 0.4f};
        o.addComponent(std::move(box));
        return o;
    }
    glm::vec3 wanted() const {
        return vehicle.transform().position() + glm::vec3(0, camera.thirdPersonHeight, -camera.thirdPersonDistance);
    }

    engine::VehicleController& vehicle;
    engine::VehicleCamera& camera;
};

TEST_F(CameraObstacleTest, ComesInFrontOfAWallAtOnceAndBackOutSmoothly) {
    seconds(2);  // the car settles on its springs
    EXPECT_NEAR(glm::distance(camera.transform().position(), wanted()), 0.0f, 0.02f);

    auto& w = wall("Wall");
    harness.frames(1);
    const glm::vec3 in = camera.transform().position();
    EXPECT_GT(in.z, -4.8f + camera.obstacleRadius - 0.05f) << "the camera is in or behind the wall";
    EXPECT_LT(in.z, 0.0f);
    // Still on the line from above the car to the wanted spot, looking down at the same pitch.
    const glm::vec3 pivot = vehicle.transform().position() + glm::vec3(0, 1, 0);
    EXPECT_GT(glm::dot(glm::normalize(in - pivot), glm::normalize(wanted() - pivot)), 0.9999f);
    EXPECT_NEAR(glm::degrees(std::asin(-camera.transform().forward().y)), camera.thirdPersonPitch, 0.05f);

    // Held in, it stays in: no jitter between the wall and the wanted spot.
    const float held = camera.reach();
    for (int frame = 0; frame < 10; ++frame) {
        harness.frames(1);
        EXPECT_NEAR(camera.reach(), held, 1e-3f);
    }

    w.setActive(false);
    harness.frames(1);
    const float firstStep = camera.reach();
    EXPECT_GT(firstStep, glm::length(in - pivot) / glm::length(wanted() - pivot) + 0.01f);
    EXPECT_LT(firstStep, 0.5f) << "it should ease out, not jump";
    seconds(3);
    EXPECT_NEAR(glm::distance(camera.transform().position(), wanted()), 0.0f, 0.05f);
}

TEST_F(CameraObstacleTest, GroundVehicleMovingBodiesAndTriggersDoNotPullItIn) {
    struct Blocker {
        const char* what;
        bool trigger;
        bool moves;
    };
    for (const Blocker& b : {Blocker{"trigger", true, false}, Blocker{"moving body", false, true}}) {
        SCOPED_TRACE(b.what);
        auto& o = wall(b.what);
        auto& box = *o.getComponent<engine::BoxCollider>();
        box.isTrigger = b.trigger;
        box.refresh();
        if (b.moves) o.addComponent<engine::Rigidbody>().isKinematic = true;
        harness.frames(2);
        EXPECT_NEAR(camera.reach(), 1.0f, 1e-4f);
        harness.scene().destroy(o);
        harness.frames(1);
    }
    // The close, low view skims over the ground behind the car.
    camera.thirdPersonDistance = 6.5f;
    camera.thirdPersonHeight = 1.0f;
    harness.frames(1);
    EXPECT_NEAR(camera.reach(), 1.0f, 1e-4f);
}

TEST_F(CameraObstacleTest, CameraOnlySceneryStopsTheCameraButNotTheCar) {
    seconds(2);
    const glm::vec3 rest = vehicle.transform().position();
    // A tree crown or a roof across the camera's line: the camera comes in front of it.
    auto& box = *wall("Crown").getComponent<engine::BoxCollider>();
    box.cameraOnly = true;
    box.refresh();
    harness.frames(1);
    EXPECT_LT(camera.reach(), 0.6f);

    // Camera-only scenery round the car itself neither pushes it nor carries its wheels.
    auto& around = harness.scene().createObject("Around");
    around.transform().setPosition(rest);
    auto block = std::make_unique<engine::BoxCollider>();
    block->size = {6, 4, 8};
    block->cameraOnly = true;
    around.addComponent(std::move(block));
    seconds(1);
    EXPECT_NEAR(glm::distance(vehicle.transform().position(), rest), 0.0f, 0.02f);
}

}  // namespace
}  // namespace vehicles_test
