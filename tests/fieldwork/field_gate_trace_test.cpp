// The field gate of the game's own ground levels, driven through step by step with the cultivator
// attached: one entry lowers the implement once, one exit raises it once. The two triggers of the
// gate must lie further apart than the tractor and its cultivator are long, or entry and exit
// switch each other on under the vehicle and the implement goes up and down every step.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "fieldwork/combiner_script.h"
#include "level/game_logic.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

struct Trace {
    int lowered = 0;  // the entry switched itself off
    int raised = 0;   // the exit switched itself off
};

TEST(FieldGateTrace, OneEntryLowersOnceAndOneExitRaisesOnce) {
    for (const char* level : {"1", "5"}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
        harness.host().services().prefs->setInt(game::keys::kTutorial, 1);  // the tutorial was run before
        ASSERT_TRUE(harness.runtime().loadSceneNow(level));
        harness.frames(2);
        engine::VehicleController* vehicle = harness.host().services().vehicles->activeVehicle();
        ASSERT_NE(vehicle, nullptr);
        engine::SceneObject& tractor = vehicle->gameObject();
        auto* implement = tractor.getComponent<game::combinerScript>();
        ASSERT_NE(implement, nullptr);

        // Pick up the loose cultivator as the attach button does.
        tractor.transform().setPosition(harness.object("World/Yard/cultivatorr").transform().position());
        harness.frames(5);
        harness.object("GameLogic").getComponent<game::GameLogic>()->AttachToTractor();
        harness.frames(5);
        ASSERT_TRUE(implement->IsMachineAttached);

        engine::SceneObject& entry = harness.object("World/Field/FieldGate/enter");
        engine::SceneObject& exit = harness.object("World/Field/FieldGate/exit");
        const glm::vec3 gate = harness.object("World/Field/FieldGate").transform().position();
        Trace trace;
        const auto stepTo = [&](float z) {
            const bool entryOn = entry.activeSelf();
            const bool exitOn = exit.activeSelf();
            tractor.transform().setPositionAndRotation({gate.x, 0.1f, gate.z + z}, glm::quat(1, 0, 0, 0));
            harness.frames(2);
            if (entryOn && !entry.activeSelf()) ++trace.lowered;
            if (exitOn && !exit.activeSelf()) ++trace.raised;
        };
        // In through the gate, 0.25 m a step, and well into the field; then back out the same way.
        for (float z = -14.0f; z <= 14.0f; z += 0.25f) stepTo(z);
        EXPECT_EQ(trace.lowered, 1);
        EXPECT_EQ(trace.raised, 0);
        EXPECT_TRUE(exit.activeSelf()) << "the way out is armed";
        for (float z = 14.0f; z >= -14.0f; z -= 0.25f) stepTo(z);
        EXPECT_EQ(trace.lowered, 1);
        EXPECT_EQ(trace.raised, 1);
        EXPECT_TRUE(entry.activeSelf()) << "the way in is armed again";
    }
}

}  // namespace
