/*
 * Gives each test its own scene with a flat floor, and builds cars from a Rigidbody, a chassis box
 * and a VehicleController. Tests place cars with car(), then let time pass with seconds(), which
 * turns a duration into fixed 0.02 s frames.
 */
#pragma once
// A flat ground and a car built in code, one fixed step per frame.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "support/scene_harness.h"

namespace vehicles_test {

class VehicleFixture : public testing::Test {
protected:
    VehicleFixture() {
        harness.host().setFrameDelta(0.02);
        auto& ground = harness.scene().createObject("Ground");
        // The box is 1 thick, so its top lies at y = 0.
        ground.transform().setPosition({0, -0.5f, 0});
        auto box = std::make_unique<engine::BoxCollider>();
        box->size = {1000, 1, 1000};
        ground.addComponent(std::move(box));
    }

    engine::VehicleController& car(const std::string& name, const glm::vec3& at = {0, 0.6f, 0}) {
        auto& o = harness.scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>();
        auto chassis = std::make_unique<engine::BoxCollider>();
        chassis->center = {0, 0.5f, 0};
        chassis->size = {1.8f, 0.8f, 4.0f};
        o.addComponent(std::move(chassis));
        return o.addComponent<engine::VehicleController>();
    }
    engine::VehicleSystem& system() { return *harness.host().services().vehicles; }
    // Adding 0.5 rounds to the nearest frame: 1.5 s gives 75 even if the float division lands just
    // below it.
    void seconds(float s) { harness.frames(static_cast<int>(s / 0.02f + 0.5f)); }

    testing_support::SceneHarness harness;
};

}  // namespace vehicles_test
