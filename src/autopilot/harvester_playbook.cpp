/*
 * Plays a harvester level one frame at a time. Each update measures the crop if that has not been
 * done yet, reports progress, then picks one step from the harvester's own state: approach the
 * field, sweep it, drive to the truck, hold still while unloading, or follow the rest of the
 * route. The steps that drive build a path and hand it to the shared driver under a text key made
 * of the step and a number. The crop bounds link the steps, since the approach aims into them,
 * they decide when sweeping starts, and the lanes are planned over them.
 */
#include "autopilot/harvester_playbook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "fieldwork/field_cells.h"
#include "fieldwork/harvester.h"
#include "level/game_logic.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/vehicles/vehicle_controller.h"

namespace game::autopilot {

namespace {

constexpr float kHarvestKmh = 9.0f;
constexpr char kCrop[] = "Corn";              // tag only, as the harvester counts
constexpr char kTruckZone[] = "Truckotruck";  // tag or name
constexpr float kCropMargin = 3.0f;           // metres round the outer plants that count as over the crop

std::string oneDecimal(float value) {
    // Rounding to whole tenths first lets a carry reach the integer part: 9.96 becomes 100 tenths
    // and prints as 10.0.
    const int tenths = static_cast<int>(std::lround(value * 10.0f));
    return std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10));
}

}  // namespace

// Gathers the ground positions of the tagged plants under every listed crop root and keeps only
// their count and bounds. The found flag is set first, so a level without plants is not searched
// again each frame.
void HarvesterPlaybook::findCrop(PlayContext& play) {
    mFound = true;
    std::vector<glm::vec2> plants;
    for (const auto& root : play.view.harvester->TotalCropsAll) {
        if (!root) continue;
        forEachObject(*root, [&](engine::SceneObject& o) {
            if (o.compareTag(kCrop)) plants.push_back(groundPosition(o));
        });
    }
    mPlants = static_cast<int>(plants.size());
    mCrop = boundsOf(plants);
}

bool HarvesterPlaybook::overCrop(const glm::vec2& p) const {
    // Without plants the bounds mean nothing, so the count is tested first. With plants from x =
    // 10 to 50, positions from 7 to 53 count as over the crop. The y of a ground position is world
    // z.
    return mPlants > 0 && p.x >= mCrop.min.x - kCropMargin && p.x <= mCrop.max.x + kCropMargin && p.y >= mCrop.min.y - kCropMargin &&
           p.y <= mCrop.max.y + kCropMargin;
}

// The flag alone can't tell unloading from having unloaded, because update also finds it set on
// the way home; the pending delayed stop separates the two.
bool HarvesterPlaybook::unloading(const PlayContext& play) const {
    // From the press of unload until its delayed stop: the harvester is held and the HUD hidden.
    return play.view.harvester->eventbool()[1] && play.view.harvester->isInvoking("StopDropiing");
}

void HarvesterPlaybook::update(PlayContext& play) {
    if (!mFound) findCrop(play);
    report(play);
    const HarvesterTest& machine = *play.view.harvester;
    if (!machine.onceTime) {
        // Once a sweep has begun the vehicle stays in it even where a turn leaves the crop margin;
        // testing the position alone would send it back to the approach in the middle of a lane
        // change.
        if (mSweeping || overCrop(play.vehicle.position)) {
            sweep(play);
        } else {
            toField(play);
        }
    } else if (!machine.eventbool()[1]) {
        toTruck(play);
    } else if (unloading(play)) {
        play.driving.hold(play.vehicle);
    } else {
        home(play);
    }
}

// Follows the route up to the first stop, or to its end if the level defines no such stop, and
// adds one last point inside the crop so that the drive ends where sweeping can take over.
void HarvesterPlaybook::toField(PlayContext& play) {
    std::vector<glm::vec2> path = play.view.routeAhead(play.view.stopPoint(0));
    const glm::vec2 from = path.empty() ? play.vehicle.position : path.back();
    // Into the crop where the route reaches it.
    const glm::vec2 edge = glm::clamp(from, mCrop.min, mCrop.max);
    const glm::vec2 centre = (mCrop.min + mCrop.max) * 0.5f;
    // The clamp gives the point of the crop nearest the route's end, and the path goes 2 m on from
    // there towards the centre. For a crop from (0, 0) to (40, 20) and a route ending at (-10, 5),
    // the edge is (0, 5) and the goal about (1.9, 5.5). The fallback direction avoids normalizing
    // a zero vector when the edge is the centre itself.
    const glm::vec2 inward = glm::length(centre - edge) > 1e-3f ? glm::normalize(centre - edge) : glm::vec2(0.0f, 1.0f);
    path.push_back(edge + inward * 2.0f);
    PathSettings settings = roadDriving(false);
    settings.cornerKmh = kHarvestKmh;
    play.driving.request({"field:" + std::to_string(play.view.routeIndex()), path, settings}, play.vehicle);
}

void HarvesterPlaybook::sweep(PlayContext& play) {
    // The first call goes straight through and replaces the approach path; later calls wait until
    // the current pass has been driven, then plan a new one from where the vehicle stands.
    if (mSweeping && !play.driving.finished()) return;
    // Every pass counts the plants it touches again, so another pass always brings the harvest on.
    SweepSettings s;
    s.workingWidth = play.view.workingWidth();
    s.overlap = 0.1f;
    // Wheelbase over the tangent of the steering angle is the turning radius, so 2.2 times it is
    // the diameter plus a tenth. A 3 m wheelbase at 30 degrees gives a radius of 5.2 m and 11.4 m
    // here. The 5 degree floor keeps the tangent away from zero.
    s.turnDiameter = 2.2f * play.vehicle.wheelbase / std::tan(glm::radians(std::max(play.vehicle.maxSteerDegrees, 5.0f)));
    s.runOut = 3.0f;
    const SweepPlan plan = planSweep(mCrop, s, play.vehicle.position);
    if (!mSweeping) {
        play.report.line("harvesting in " + std::to_string(plan.laneOrder.size()) + " lanes, " +
                         std::to_string(static_cast<int>(std::round(plan.laneSpacing))) + " m apart");
    } else {
        play.report.line("another pass over the field");
    }
    mSweeping = true;
    // The counter gives each pass a key of its own, sweep:1, then sweep:2, even if two plans have
    // the same path.
    ++mPlans;
    play.driving.request({"sweep:" + std::to_string(mPlans), plan.path, fieldDriving(kHarvestKmh)}, play.vehicle);
}

void HarvesterPlaybook::toTruck(PlayContext& play) {
    const HarvesterTest& machine = *play.view.harvester;
    std::vector<glm::vec2> path = play.view.routeAhead(play.view.stopPoint(1));
    // The zone is chosen by its distance from the end of the route, not from the vehicle, so one
    // passed on the way does not win over the one at the stop.
    const glm::vec2 from = path.empty() ? play.vehicle.position : path.back();
    if (const engine::SceneObject* zone = nearestTruckZone(play, from)) path.push_back(groundPosition(*zone));
    play.driving.request({"truck:" + std::to_string(play.view.routeIndex()), path, roadDriving(true)}, play.vehicle);
    // Both conditions are needed: inside the trigger and at a standstill. Update keeps coming here
    // until the harvester's unload flag is set.
    if (machine.InTiggerOfDropSeed && play.stopped()) play.press(machine.DropButton.get());
}

// The scene is walked for the unloading zones once, and again only when one of them is gone: a
// whole-scene walk each frame costs more than the rest of the autopilot's frame together.
const engine::SceneObject* HarvesterPlaybook::nearestTruckZone(PlayContext& play, const glm::vec2& from) {
    const bool zoneGone = std::any_of(mTruckZones.begin(), mTruckZones.end(), [](const auto& zone) { return !zone; });
    if (!mTruckZonesFound || zoneGone) {
        // A flag of its own is needed because an empty list is a valid result; without it a scene
        // with no zones would be walked every frame.
        mTruckZonesFound = true;
        mTruckZones.clear();
        forEachObject(play.view.vehicle->gameObject().scene(), [&](engine::SceneObject& o) {
            if (fieldcells::tagOrNameIs(o, kTruckZone)) mTruckZones.emplace_back(&o);
        });
    }
    const engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<engine::SceneObject>& zone : mTruckZones) {
        // Inactive zones stay in the list and are passed over here, so one switched on later is
        // found without another walk.
        if (!zone->activeInHierarchy()) continue;
        const float d = glm::distance(groundPosition(*zone), from);
        if (d < best) {
            best = d;
            nearest = zone.get();
        }
    }
    return nearest;
}

void HarvesterPlaybook::home(PlayContext& play) {
    play.driving.request({"home:" + std::to_string(play.view.routeIndex()), play.view.routeAhead(), roadDriving(true)}, play.vehicle);
}

void HarvesterPlaybook::report(PlayContext& play) {
    const HarvesterTest& machine = *play.view.harvester;
    // The floor keeps the divisions below from dividing by zero when the level sets no threshold.
    const float threshold = std::max(machine.PercentageOnLevelComp, 1e-3f);
    const float bar = play.view.level->ProgressBar ? play.view.level->ProgressBar->fillAmount() * 100.0f : 0.0f;
    // The line is written again only when what it shows changed (the report drops a repeat anyway).
    const Shown shown{machine.PercentageProgress, machine.PercentageOnLevelComp, bar, machine.Count2};
    if (shown != mShown) {
        mShown = shown;
        // With 30 harvested of a threshold of 60 the ratio is 0.5 and the text says 50. Only the
        // text is capped at 100; the number passed along can exceed 1.
        play.report.progress(machine.PercentageProgress / threshold,
                             "harvest " + wholePercent(100.0f * std::min(machine.PercentageProgress / threshold, 1.0f)) + " of the way: " +
                                 oneDecimal(machine.PercentageProgress) + " % of " + oneDecimal(machine.PercentageOnLevelComp) +
                                 " % (bar " + wholePercent(bar) + ", " + std::to_string(machine.Count2) + " plants cut)");
    }
    if (machine.onceTime && !mDone) {
        mDone = true;
        play.report.line("harvest done: " + std::to_string(machine.Count2) + " plants cut of " + std::to_string(mPlants));
    }
    if (machine.eventbool()[1] && !mUnloadStarted) {
        mUnloadStarted = true;
        play.report.line("unloading into the grain truck");
    }
    // Unloading counts as over once it was seen to start and the delayed stop is no longer
    // pending. The flags stay set, so each milestone is reported once.
    if (mUnloadStarted && !mUnloaded && !unloading(play)) {
        mUnloaded = true;
        play.report.line("grain unloaded");
    }
}

}  // namespace game::autopilot
