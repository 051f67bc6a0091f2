/*
 * Turns a playbook's decisions into driving and button presses. A playbook hands Driving a keyed
 * goal, which becomes a path for the pursuit driver starting at the vehicle's own position; later
 * steps follow that path until a goal with another key arrives. The factory at the end picks the
 * playbook for the machine.
 */
#include "autopilot/playbook.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "autopilot/cultivator_playbook.h"
#include "autopilot/harvester_playbook.h"
#include "autopilot/transport_playbook.h"
#include "platform/object/scene_object.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"

namespace game::autopilot {

namespace {
constexpr float kStoppedKmh = 1.5f;
constexpr float kRoadKmh = 26.0f;
}

std::string wholePercent(float value) { return std::to_string(static_cast<int>(std::floor(value + 1e-4f))) + " %"; }

// While the key stays the same, a changed path or changed settings are ignored, so a goal that
// really differs needs a new key.
void Driving::request(Goal goal, const VehicleState& now) {
    if (goal.key == mKey && mDriver.hasPath()) return;
    mKey = std::move(goal.key);
    std::vector<glm::vec2> path;
    path.reserve(goal.path.size() + 1);
    path.push_back(now.position);
    for (const glm::vec2& p : goal.path) {
        // Points on top of each other make no segment.
        if (glm::length(p - path.back()) > 0.3f) path.push_back(p);
    }
    // The driver needs two points. When every goal point lies within 0.3 m, as in hold, a stub
    // half a metre ahead completes the path.
    if (path.size() < 2) path.push_back(now.position + now.forward * 0.5f);
    mDriver.setPath(std::move(path), goal.settings);
}

void Driving::hold(const VehicleState& now) {
    PathSettings still;
    still.stopAtEnd = true;
    request(Goal{"hold", {now.position}, still}, now);
}

bool PlayContext::press(engine::SceneObject* object) {
    if (!object) return false;
    engine::Button* button = object->getComponent<engine::Button>();
    return button && !touch.tap(*button);
}

bool PlayContext::stopped() const { return std::abs(vehicle.speedKmh) < kStoppedKmh; }

PathSettings roadDriving(bool stopAtEnd) {
    PathSettings s;
    s.cruiseKmh = kRoadKmh;
    s.stopAtEnd = stopAtEnd;
    return s;
}

PathSettings fieldDriving(float cruiseKmh) {
    PathSettings s;
    s.cruiseKmh = cruiseKmh;
    // A cruise of 5 km/h also corners at 5; a cruise of 12 corners at 7.
    s.cornerKmh = std::min(cruiseKmh, 7.0f);
    return s;
}

std::unique_ptr<Playbook> Playbook::forMachine(Machine machine) {
    switch (machine) {
    case Machine::Cultivator: return std::make_unique<CultivatorPlaybook>();
    case Machine::Harvester: return std::make_unique<HarvesterPlaybook>();
    case Machine::Transport: return std::make_unique<TransportPlaybook>();
    }
    return nullptr;
}

}  // namespace game::autopilot
