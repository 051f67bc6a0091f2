/*
 * Builds the helicopter scene as JSON text and drives it one fixed step at a time.
 */
#include "air/air_fixture.h"

#include "platform/core/log.h"
#include "register_game.h"

namespace air_testing {

// Both arguments are pasted in as raw JSON behind an existing element, so a text that is not empty
// must begin with a comma.
std::string helicopterScene(const std::string& extraObjects, const std::string& heliFields) {
    return R"({ "objects": [
  { "name": "Throttle", "components": [ { "type": "Slider", "fields": { "minValue": -1, "maxValue": 1,
      "onValueChanged": { "target": "Heli", "method": "ChangingSliderValue" } } } ] },
  { "name": "Heli", "position": [0, 10, 0], "components": [
      { "type": "Rigidbody", "fields": { "mass": 2, "useGravity": false, "drag": 0, "angularDrag": 0 } },
      { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } },
      { "type": "HeliController", "fields": { "slidval": "Throttle", "MaxEngineForce": 100, "MaxAngle": 20,
          "TiltSpeed": 2, "StabilizationForce": 5, "Acceleration": 3, "MaxSpeed": 12, "MaxHeight": 50,
          "upspeed": 4, "downspeed": 9.81)" +
           heliFields + R"( } } ],
    "children": [ { "name": "HeliPivot" } ] })" +
           extraObjects + R"(
] })";
}

AirFixture::AirFixture() : harness(game::registerGameComponents) {}

void AirFixture::load(const std::string& json, const std::string& sceneName) {
    harness.loadText(json, sceneName);
    // The components start in this frame, so the pointer is fetched and checked after it. A failed
    // ASSERT leaves only this function, not the calling test.
    harness.runtime().frame(kStep);
    mHeli = harness.scene().findComponent<game::HeliController>();
    ASSERT_NE(mHeli, nullptr);
    ASSERT_TRUE(mHeli->hasStarted());
}

void AirFixture::step() { harness.runtime().frame(kStep); }

bool AirFixture::logged(const std::string& part) {
    // Looks at the last 50 log lines only, so check soon after the event.
    for (const std::string& line : harness.host().log().tail().last(50)) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace air_testing
