/*
 * Plays a course level by asking the driving layer to follow the route still ahead, at a fixed
 * cruise and corner speed. Each update tallies the checkpoints that have vanished, reports
 * progress along the route, then renews the driving request. The checkpoint list is gathered on
 * the first update and never trimmed, so its size stays the total.
 */
#include "autopilot/transport_playbook.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"
#include "platform/vehicles/vehicle_controller.h"

namespace game::autopilot {

namespace {
constexpr char kCheckPoint[] = "CheckPoint";  // tag, as the vehicle's pickups compare it
constexpr float kCourseKmh = 34.0f;
}

void TransportPlaybook::update(PlayContext& play) {
    if (!mFound) {
        mFound = true;
        forEachObject(play.view.vehicle->gameObject().scene(), [this](engine::SceneObject& o) {
            if (o.compareTag(kCheckPoint)) mCheckpoints.emplace_back(&o);
        });
    }
    // A passed checkpoint is gone (destroyed by the pickup).
    const int gone = static_cast<int>(std::count_if(mCheckpoints.begin(), mCheckpoints.end(), [](const auto& c) { return !c; }));
    // Only a rise is reported: two checkpoints lost between updates give one line with the newer
    // count.
    if (gone > mPassed) {
        mPassed = gone;
        play.report.line("passed checkpoint " + std::to_string(mPassed) + " of " + std::to_string(mCheckpoints.size()));
    }
    // At least 1, so an empty or one-point route does not divide by zero; with 5 points, index 2
    // gives 0.5 and 50 %.
    const int points = std::max(play.view.routeLength() - 1, 1);
    play.report.progress(static_cast<double>(play.view.routeIndex()) / points,
                         "course " + std::to_string(100 * play.view.routeIndex() / points) + " % (route point " +
                             std::to_string(play.view.routeIndex()) + " of " + std::to_string(points) + ")");
    PathSettings settings = roadDriving(true);
    settings.cruiseKmh = kCourseKmh;
    settings.cornerKmh = 14.0f;
    play.driving.request({"course:" + std::to_string(play.view.routeIndex()), play.view.routeAhead(), settings}, play.vehicle);
}

}  // namespace game::autopilot
