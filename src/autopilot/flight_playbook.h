#pragma once
// How the autopilot flies a helicopter level, as a player would with the touch HUD: the throttle
// slider (climb, hover, descend) and the six hold buttons (forward and back tilt the helicopter,
// left and right push it sideways), with the real flight model. It takes off, climbs over the
// obstacles, flies to the field and lowers itself into the spray zone (the spray starts by itself),
// sprays the field in lanes and then cell by cell until the field is done, and flies to the final
// target once it shows. Each frame it reads the helicopter and the scene, holds or lets go of
// buttons and moves the slider; it reports every milestone and every tenth of the field's progress.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Button;
class TouchScreen;
class Runtime;
class Slider;
}

namespace game {
class GameLogic;
class HeliController;
class LookAtGuide;
}

namespace game::autopilot {

class PlayReport;

// The helicopter's HUD inputs the autopilot uses: the throttle slider and four of the hold buttons.
struct FlightControls {
    engine::Ref<engine::Slider> throttle;
    engine::Ref<engine::Button> forward, back, left, right;
};

// What to do on one axis, from the velocity along it and the one wanted: +1 when it is more than
// `deadBelow` too slow, -1 when more than `deadAbove` too fast, else 0 (for a button pair: hold the
// first, neither, or the second; for the throttle: climb, hover, descend).
int holdFor(float velocity, float wanted, float deadBelow, float deadAbove);

class FlightPlaybook {
public:
    // The level once its helicopter has been switched on and started; else null (with the reason).
    static std::unique_ptr<FlightPlaybook> find(engine::Runtime& runtime, std::string& whyNot);

    GameLogic* level() const { return mLevel.get(); }
    HeliController* helicopter() const { return mHeli.get(); }
    bool live() const;
    int routeIndex() const;
    int routeLength() const;

    void update(PlayReport& report, engine::TouchScreen& touch);
    // Lets go of every button and puts the throttle at hover (the play is over).
    void letGo(engine::TouchScreen& touch);

private:
    enum class Phase { TakeOff, ToField, Spraying, ToTarget, Landing };

    void planLanes();
    bool flyTo(const glm::vec3& goal, float cruise, float tolerance, engine::TouchScreen& touch);
    void hold(engine::Button* positive, engine::Button* negative, int& held, int which, engine::TouchScreen& touch);
    bool setThrottle(int value, engine::TouchScreen& touch);  // true when it has just been set to `value`
    std::optional<glm::vec3> nearestCell() const;

    engine::Ref<GameLogic> mLevel;
    engine::Ref<HeliController> mHeli;
    engine::Ref<LookAtGuide> mArrow;
    FlightControls mControls;
    std::vector<engine::Ref<engine::SceneObject>> mCells;
    Phase mPhase = Phase::TakeOff;
    std::vector<glm::vec3> mLanes;  // the spraying path, point by point
    std::size_t mNext = 0;
    glm::vec2 mFieldMin{0.0f}, mFieldMax{0.0f};
    static constexpr int kUnsetThrottle = -100;  // a throttle the slider could not be set to: tried again
    int mThrottle = 0;
    int mHeldZ = 0;  // -1 back, +1 forward
    int mHeldX = 0;  // -1 left, +1 right
    bool mSprayReported = false;
    bool mCellByCell = false;
};

}  // namespace game::autopilot
