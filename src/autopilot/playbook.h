#pragma once
// How the autopilot plays one kind of level. Each frame a playbook looks at the level's state as a
// player would (the HUD, the guide arrow, where the machine is), presses the HUD buttons that are
// offered, reports its milestones and says where to drive next.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "autopilot/level_view.h"
#include "autopilot/play_report.h"
#include "autopilot/pursuit_driver.h"
#include "platform/object/handle.h"

namespace engine {
class TouchScreen;
class SceneObject;
}

namespace game::autopilot {

// Where to drive: a path (the vehicle's own position is put in front of it) and how. A goal with the
// same key as the one being driven keeps its progress; a new key starts the new path.
struct Goal {
    std::string key;
    std::vector<glm::vec2> path;
    PathSettings settings;
};

class Driving {
public:
    void request(Goal goal, const VehicleState& now);
    // Stand still where it is.
    void hold(const VehicleState& now);
    DriveInputs step(const VehicleState& vehicle, float dt) { return mDriver.update(vehicle, dt); }
    bool finished() const { return mDriver.finished(); }
    const std::string& key() const { return mKey; }

private:
    PursuitDriver mDriver;
    std::string mKey;
};

struct PlayContext {
    LevelView& view;
    Driving& driving;
    PlayReport& report;
    engine::TouchScreen& touch;
    VehicleState vehicle;

    // Taps the button on `object` as a player's finger would, if it is on and a finger can reach it now.
    bool press(engine::SceneObject* object);
    bool stopped() const;
};

// A percentage as the HUD shows it, whole and rounded down: "37 %".
std::string wholePercent(float value);

// The speeds the autopilot drives at.
PathSettings roadDriving(bool stopAtEnd);
PathSettings fieldDriving(float cruiseKmh);

class Playbook {
public:
    virtual ~Playbook() = default;
    virtual void update(PlayContext& play) = 0;

    static std::unique_ptr<Playbook> forMachine(Machine machine);
};

}  // namespace game::autopilot
