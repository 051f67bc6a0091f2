/*
 * Reads a running level into one view that the autopilot's playbooks query. The find function
 * collects the level controller, the active vehicle and the components on it, decides which kind
 * of machine it is, and gives up with a reason if a needed part is absent. The other methods read
 * those references anew on each call, so route position, speed and frozen state are current, while
 * the machine kind and vehicle index stay as found. Positions are flattened to the ground plane,
 * with world z in the y of a 2D vector.
 */
#include "autopilot/level_view.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "fieldwork/combiner_script.h"
#include "fieldwork/harvester.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "level/transport_truck.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"

namespace game::autopilot {

glm::vec2 groundPosition(const engine::SceneObject& object) {
    const glm::vec3 p = object.transform().position();
    return {p.x, p.z};
}

void forEachObject(engine::SceneObject& root, const std::function<void(engine::SceneObject&)>& visit) {
    visit(root);
    for (engine::Transform* child : root.transform().children()) forEachObject(child->object(), visit);
}

void forEachObject(engine::Scene& scene, const std::function<void(engine::SceneObject&)>& visit) {
    for (engine::SceneObject* root : scene.roots()) forEachObject(*root, visit);
}

// Checks run from the level to the vehicle to its parts, and the first failure decides the reason;
// on success the reason text is left untouched. A missing rigidbody is accepted, so users of the
// body must test it.
std::optional<LevelView> LevelView::find(engine::Runtime& runtime, std::string& whyNot) {
    LevelView view;
    engine::Scene& scene = runtime.activeScene();
    view.level = scene.findComponent<GameLogic>();
    if (!view.level) {
        whyNot = "the scene has no level controller (GameLogic)";
        return std::nullopt;
    }
    engine::VehicleSystem* vehicles = runtime.services().vehicles;
    engine::VehicleController* vehicle = vehicles ? vehicles->activeVehicle() : nullptr;
    if (!vehicle || !vehicle->hasStarted()) {
        whyNot = "no vehicle has been switched on";
        return std::nullopt;
    }
    engine::SceneObject& object = vehicle->gameObject();
    view.vehicle = vehicle;
    view.body = object.getComponent<engine::Rigidbody>();
    view.arrow = object.getComponentInChildren<LookAtGuide>(true);
    view.cultivator = object.getComponent<combinerScript>();
    view.harvester = object.getComponent<HarvesterTest>();
    view.truck = object.getComponent<TransportTruck>();
    // The order decides when a vehicle carries more than one kind of logic: cultivator before
    // harvester before transport.
    if (view.cultivator) {
        view.machine = Machine::Cultivator;
    } else if (view.harvester) {
        view.machine = Machine::Harvester;
    } else if (view.truck) {
        view.machine = Machine::Transport;
    } else {
        whyNot = "the vehicle '" + object.name() + "' carries no cultivator, harvester or transport logic";
        return std::nullopt;
    }
    if (!view.arrow) {
        whyNot = "the vehicle '" + object.name() + "' has no guide arrow";
        return std::nullopt;
    }
    const auto& all = view.level->AllTractor;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The index stays -1 for a vehicle that is not in the list.
        if (all[i].get() == &object) view.vehicleIndex = static_cast<int>(i);
    }
    return view;
}

// Any one machine logic is enough here; the body is left out because find does not require it
// either.
bool LevelView::live() const { return level && vehicle && arrow && (cultivator || harvester || truck); }

std::string LevelView::vehicleName() const { return vehicle ? vehicle->gameObject().name() : std::string(); }

// Reads the vehicle without testing it, so call this only while the view is live.
VehicleState LevelView::vehicleState() const {
    VehicleState s;
    const engine::Transform& t = vehicle->transform();
    s.position = groundPosition(vehicle->gameObject());
    const glm::vec3 f = t.forward();
    const glm::vec2 flat(f.x, f.z);
    // A vehicle pointing almost straight up or down has no usable ground direction, and
    // normalizing it would divide by nearly zero, so world +z stands in.
    s.forward = glm::length(flat) > 1e-4f ? glm::normalize(flat) : glm::vec2(0.0f, 1.0f);
    s.speedKmh = vehicle->forwardSpeedKmh();
    const auto& wheels = vehicle->wheelPositions;
    // The first two wheels are taken as the front axle and the next two as the rear. Front wheels
    // at z = 1.4 and rear ones at -1.6 give a wheelbase of 3.0 and a rear axle at -1.6. With fewer
    // than four wheels the state keeps its default values.
    if (wheels.size() >= 4) {
        const float front = (wheels[0].z + wheels[1].z) * 0.5f;
        const float rear = (wheels[2].z + wheels[3].z) * 0.5f;
        s.wheelbase = std::max(std::abs(front - rear), 0.5f);
        s.rearAxle = rear;
    }
    s.maxSteerDegrees = vehicle->steerAngle;
    s.topSpeedKmh = vehicle->topSpeed;
    return s;
}

int LevelView::routeLength() const { return arrow ? static_cast<int>(arrow->AllPoints.size()) : 0; }

int LevelView::routeIndex() const { return arrow ? arrow->a : 0; }

// A milestone that is not listed and one that points outside the route both give -1, which
// routeAhead takes as no limit, so the result can be passed straight on.
int LevelView::stopPoint(std::size_t milestone) const {
    if (!arrow || milestone >= arrow->toStopPoint.size()) return -1;
    const int index = arrow->toStopPoint[milestone];
    return index >= 0 && index < routeLength() ? index : -1;
}

std::vector<glm::vec2> LevelView::routeAhead(int last) const {
    std::vector<glm::vec2> points;
    if (!arrow) return points;
    // With ten points and the arrow at 4, a last of 6 gives points 4, 5 and 6, and a last of 20 is
    // cut to 9. If the arrow is already past the end the result is empty, which callers must
    // expect.
    const int end = last < 0 ? routeLength() - 1 : std::min(last, routeLength() - 1);
    for (int i = std::max(arrow->a, 0); i <= end; ++i) {
        // Empty route entries are skipped, so the result can be shorter than the index range and
        // its positions don't match route indices.
        if (const engine::Transform* p = arrow->AllPoints[i].get()) points.push_back(groundPosition(p->object()));
    }
    return points;
}

namespace {
// The order of the boxes matters to the callers, which tell them apart only as first and last.
std::vector<engine::BoxCollider*> rootBoxes(const engine::VehicleController& vehicle) {
    return vehicle.gameObject().getComponents<engine::BoxCollider>();
}
}  // namespace

float LevelView::workingWidth() const {
    if (!vehicle) return 0.0f;
    const auto boxes = rootBoxes(*vehicle);
    if (boxes.empty()) return 0.0f;
    // The cultivator works with its own box (the last); the harvester with its whole front.
    const engine::BoxCollider* box = machine == Machine::Cultivator ? boxes.back() : boxes.front();
    // The box size is in the vehicle's local units, so it is scaled to world size: a 4 wide box on
    // a vehicle scaled by 1.5 works 6 m.
    return box->size.x * vehicle->transform().lossyScale().x;
}

float LevelView::implementOffset() const {
    if (!vehicle) return 0.0f;
    const auto boxes = rootBoxes(*vehicle);
    if (boxes.empty() || machine != Machine::Cultivator) return 0.0f;
    // Forward is +z, so a box behind the origin has a negative centre, and the sign is turned to
    // give a positive distance: -2 at scale 1.5 becomes 3.
    return -boxes.back()->center.z * vehicle->transform().lossyScale().z;
}

// A vehicle without a rigidbody counts as not frozen.
bool LevelView::frozen() const { return body && engine::hasFlag(body->constraints, engine::RigidbodyConstraints::FreezePosition); }

}  // namespace game::autopilot
