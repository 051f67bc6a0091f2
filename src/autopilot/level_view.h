#pragma once
// What the autopilot sees of a loaded level: the level controller, the vehicle the player drives and
// the machine logic on it, its guide arrow, and the scene objects a player would look for (field
// cells, crop plants, the field entry, the truck's unloading zone). Everything is read from the
// game's own components and objects; nothing here changes the level.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "autopilot/pursuit_driver.h"
#include "platform/object/handle.h"

namespace engine {
class Rigidbody;
class Runtime;
class Scene;
class SceneObject;
class VehicleController;
}

namespace game {
class GameLogic;
class HarvesterTest;
class LookAtGuide;
class TransportTruck;
class combinerScript;
}

namespace game::autopilot {

enum class Machine { Cultivator, Harvester, Transport };

// (x, z) of an object's world position.
glm::vec2 groundPosition(const engine::SceneObject& object);

// Every object below `root` (and `root` itself), active or not, depth first.
void forEachObject(engine::SceneObject& root, const std::function<void(engine::SceneObject&)>& visit);
void forEachObject(engine::Scene& scene, const std::function<void(engine::SceneObject&)>& visit);

struct LevelView {
    engine::Ref<GameLogic> level;
    engine::Ref<engine::VehicleController> vehicle;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<LookAtGuide> arrow;
    engine::Ref<combinerScript> cultivator;
    engine::Ref<HarvesterTest> harvester;
    engine::Ref<TransportTruck> truck;
    Machine machine = Machine::Cultivator;
    int vehicleIndex = -1;  // its index in GameLogic.AllTractor

    // The level once its controller has switched on a vehicle the autopilot can play; else nothing
    // (with the reason in `whyNot`).
    static std::optional<LevelView> find(engine::Runtime& runtime, std::string& whyNot);

    bool live() const;
    VehicleState vehicleState() const;
    std::string vehicleName() const;
    // The route's points from the arrow's current one up to and including point `last` (all the
    // rest for -1).
    std::vector<glm::vec2> routeAhead(int last = -1) const;
    int routeLength() const;
    int routeIndex() const;
    int stopPoint(std::size_t milestone) const;  // the route index of a stop, -1 if none
    // The width the machine works: the cultivator's box (the last box on the vehicle's root) or the
    // harvester's front (its first box).
    float workingWidth() const;
    float implementOffset() const;  // how far behind the origin the working box's centre is (cultivator)
    bool frozen() const;            // its body may not move (stopped dead, or held while unloading)
};

}  // namespace game::autopilot
