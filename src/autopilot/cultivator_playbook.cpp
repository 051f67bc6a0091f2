/*
 * Chooses the stage of the level afresh each frame from the cultivator's own flags, so there is no
 * stored phase that could drift from the game. Each stage builds a path on the ground and hands it
 * to the driving under a name; the attach and detach stages also press their button once the
 * vehicle has stopped. The field itself is worked from cached cell handles: one planned sweep
 * first, then single passes over what is left. Milestones are reported separately, before the
 * stage acts.
 */
#include "autopilot/cultivator_playbook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "autopilot/field_sweep.h"
#include "fieldwork/combiner_script.h"
#include "fieldwork/field_cells.h"
#include "level/game_logic.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/vehicles/vehicle_controller.h"

namespace game::autopilot {

namespace {

constexpr float kFieldKmh = 11.0f;
constexpr char kFieldEntry[] = "enter";
constexpr float kIntoField = 8.0f;  // metres past the entry before the sweep takes over

glm::vec2 positionOf(const engine::Ref<engine::SceneObject>& object, const glm::vec2& otherwise) {
    return object ? groundPosition(*object) : otherwise;
}

// Points closer than a millimetre have no usable direction, so +z stands in and normalize does not
// divide by zero.
glm::vec2 direction(const glm::vec2& from, const glm::vec2& to) {
    const glm::vec2 d = to - from;
    return glm::length(d) > 1e-3f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
}

}  // namespace

void CultivatorPlaybook::findField(PlayContext& play) {
    // Set whatever the walk finds, so a scene without cells is not searched again every frame.
    mFound = true;
    forEachObject(play.view.vehicle->gameObject().scene(), [this](engine::SceneObject& o) {
        if (fieldcells::isFieldCell(o)) mCells.emplace_back(&o);
    });
}

std::vector<glm::vec2> CultivatorPlaybook::openCells() const {
    std::vector<glm::vec2> out;
    for (const auto& cell : mCells) {
        // A cell counts as open while it exists and is active; the sweep takes these as the cells
        // still to work.
        if (cell && cell->activeInHierarchy()) out.push_back(groundPosition(*cell));
    }
    return out;
}

// Cells stand still; the centre is worked out again only when one of them is gone, not every frame
// (each cell's world position walks its parents).
glm::vec2 CultivatorPlaybook::fieldCentre() {
    // Counts the handles that still resolve, active or not, so switching a cell off does not
    // trigger new work; destroying one does.
    const auto standing =
        static_cast<std::size_t>(std::count_if(mCells.begin(), mCells.end(), [](const auto& cell) { return bool(cell); }));
    if (mCentreOf == standing && standing > 0) return mCentre;
    glm::vec2 sum(0.0f);
    int n = 0;
    for (const auto& cell : mCells) {
        if (!cell) continue;
        sum += groundPosition(*cell);
        ++n;
    }
    mCentre = n > 0 ? sum / static_cast<float>(n) : sum;
    mCentreOf = standing;
    return mCentre;
}

void CultivatorPlaybook::update(PlayContext& play) {
    if (!mFound) findField(play);
    report(play);
    // The cultivator logic keeps its attached flag after a detach; the detach milestone tells.
    const combinerScript& machine = *play.view.cultivator;
    // The order of these tests matters: detached comes first because the attached flag alone would
    // lead back to the later stages.
    if (machine.eventbool()[2]) {
        home(play);
    } else if (!machine.IsMachineAttached) {
        toImplement(play);
    } else if (!machine.onceTime) {
        // mSweeping holds the sweep once it has begun, so losing BxOfEnter on a headland does not
        // send the vehicle back to the entry.
        if (machine.BxOfEnter || mSweeping) {
            sweep(play);
        } else {
            toField(play);
        }
    } else {
        toDetach(play);
    }
}

// Follows the route to the first stop and ends at the implement. Without that object the path ends
// where it already did, or at the vehicle when there is no route left.
void CultivatorPlaybook::toImplement(PlayContext& play) {
    GameLogic& level = *play.view.level;
    std::vector<glm::vec2> path = play.view.routeAhead(play.view.stopPoint(0));
    path.push_back(positionOf(level.SceneObjToAttach, path.empty() ? play.vehicle.position : path.back()));
    play.driving.request({"implement:" + std::to_string(play.view.routeIndex()), path, roadDriving(true)}, play.vehicle);
    // Pressed on each frame the vehicle stands still, until the attached flag takes update out of
    // this stage.
    if (play.stopped()) play.press(level.attachButton.get());
}

void CultivatorPlaybook::toField(PlayContext& play) {
    std::vector<glm::vec2> path = play.view.routeAhead(play.view.stopPoint(1));
    const glm::vec2 from = path.empty() ? play.vehicle.position : path.back();
    // The field's entry: the open one nearest to where the route reaches the field.
    const engine::SceneObject* entry = nearestEntry(play, from);
    const glm::vec2 gate = entry ? groundPosition(*entry) : from;
    path.push_back(gate);
    // Carries the path on toward the field's centre: with the gate at (0, 0) and the centre at (0,
    // 40) it ends at (0, 8).
    path.push_back(gate + direction(gate, fieldCentre()) * kIntoField);
    PathSettings settings = roadDriving(false);
    settings.cornerKmh = kFieldKmh;
    play.driving.request({"field:" + std::to_string(play.view.routeIndex()), path, settings}, play.vehicle);
}

// The scene is walked for the field's entries once, and again only when one of them is gone: a
// whole-scene walk each frame cost a fifth of a cultivator level's frame.
const engine::SceneObject* CultivatorPlaybook::nearestEntry(PlayContext& play, const glm::vec2& from) {
    // A single lost entry rebuilds the whole list, which is why the loop below can use every entry
    // without testing its handle. An inactive entry is skipped there but stays listed, as it may
    // open later.
    const bool entryGone = std::any_of(mEntries.begin(), mEntries.end(), [](const auto& entry) { return !entry; });
    if (!mEntriesFound || entryGone) {
        mEntriesFound = true;
        mEntries.clear();
        forEachObject(play.view.vehicle->gameObject().scene(), [&](engine::SceneObject& o) {
            if (fieldcells::tagOrNameIs(o, kFieldEntry)) mEntries.emplace_back(&o);
        });
    }
    const engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<engine::SceneObject>& entry : mEntries) {
        if (!entry->activeInHierarchy()) continue;
        const float d = glm::distance(groundPosition(*entry), from);
        if (d < best) {
            best = d;
            nearest = entry.get();
        }
    }
    return nearest;
}

void CultivatorPlaybook::sweep(PlayContext& play) {
    // A planned path is driven to its end before the open cells are looked at again.
    if (mSweeping && !play.driving.finished()) return;
    const std::vector<glm::vec2> open = openCells();
    // With no cell left there is nothing to ask for; the next stage waits on the machine's
    // onceTime.
    if (open.empty()) return;
    const LevelView& view = play.view;
    if (!mSweeping) {
        // The whole field, lane by lane.
        SweepSettings s;
        s.workingWidth = view.workingWidth();
        s.overlap = 0.05f;
        // The turning radius is the wheelbase over the tangent of the steering angle, so 2.0 would
        // give the exact diameter and 2.2 leaves a tenth spare: 2.5 m and 30 degrees give about
        // 9.5 m. The floor of 5 degrees keeps the tangent away from zero.
        s.turnDiameter = 2.2f * play.vehicle.wheelbase / std::tan(glm::radians(std::max(play.vehicle.maxSteerDegrees, 5.0f)));
        // The implement sits away from the vehicle's own position, so the vehicle runs that much
        // further, and 3 m more, to carry it past the last cells.
        s.runOut = view.implementOffset() + 3.0f;
        const SweepPlan plan = planSweep(boundsOf(open), s, play.vehicle.position);
        play.report.line("working the field in " + std::to_string(plan.laneOrder.size()) + " lanes, " +
                         std::to_string(static_cast<int>(std::round(plan.laneSpacing))) + " m apart");
        mSweeping = true;
        ++mPlans;
        play.driving.request({"sweep:" + std::to_string(mPlans), plan.path, fieldDriving(kFieldKmh)}, play.vehicle);
        return;
    }
    // Lanes done but cells left: drive the cultivator over the nearest one.
    glm::vec2 nearest = open.front();
    for (const glm::vec2& c : open) {
        if (glm::distance(c, play.vehicle.position) < glm::distance(nearest, play.vehicle.position)) nearest = c;
    }
    // The pass runs through the cell on the line from the vehicle: a cell 10 m ahead and an offset
    // of 4 m give a path from 8 m to 17 m. The counter in the name makes each pass a new request,
    // even over the same cell.
    const glm::vec2 dir = direction(play.vehicle.position, nearest);
    ++mPlans;
    play.driving.request({"cleanup:" + std::to_string(mPlans),
                          {nearest - dir * 2.0f, nearest + dir * (view.implementOffset() + 3.0f)},
                          fieldDriving(kFieldKmh)},
                         play.vehicle);
}

// The counterpart of toImplement, up to the third stop; the detach milestone ends it.
void CultivatorPlaybook::toDetach(PlayContext& play) {
    GameLogic& level = *play.view.level;
    std::vector<glm::vec2> path = play.view.routeAhead(play.view.stopPoint(2));
    path.push_back(positionOf(level.SceneObjToDEAttach, path.empty() ? play.vehicle.position : path.back()));
    play.driving.request({"detach:" + std::to_string(play.view.routeIndex()), path, roadDriving(true)}, play.vehicle);
    if (play.stopped()) play.press(level.DEattachButton.get());
}

void CultivatorPlaybook::home(PlayContext& play) {
    play.driving.request({"home:" + std::to_string(play.view.routeIndex()), play.view.routeAhead(), roadDriving(true)}, play.vehicle);
}

void CultivatorPlaybook::report(PlayContext& play) {
    const combinerScript& machine = *play.view.cultivator;
    const int cells = static_cast<int>(mCells.size());
    // Each milestone pairs a flag of the machine with one of our own, so its line is written once
    // although the machine's flag stays set.
    if (machine.IsMachineAttached && !mAttached) {
        mAttached = true;
        play.report.line("attached the cultivator");
    }
    if (machine.BxOfEnter && !mInField) {
        mInField = true;
        play.report.line("lowered the cultivator in the field (" + std::to_string(cells) + " cells)");
    }
    // Prefers the bar the player sees and falls back to the machine's percentage when the level
    // has no bar. The fraction given to progress below comes from the machine in both cases.
    const float bar = play.view.level->ProgressBar ? play.view.level->ProgressBar->fillAmount() * 100.0f : machine.PercentageProgress;
    // The line is written again only when what it shows changed (the report drops a repeat anyway).
    const Shown shown{bar, machine.counterOfProgress, cells};
    if (shown != mShown) {
        mShown = shown;
        play.report.progress(
            machine.PercentageProgress / 100.0f,
            "field " + wholePercent(bar) + " (" + std::to_string(machine.counterOfProgress) + " of " + std::to_string(cells) + " cells)");
    }
    if (machine.onceTime && !mDone) {
        mDone = true;
        play.report.line("field done: " + std::to_string(machine.counterOfProgress) + " cells worked, the bar shows " + wholePercent(bar));
    }
    if (machine.eventbool()[2] && !mDetached) {
        mDetached = true;
        play.report.line("detached the cultivator");
    }
}

}  // namespace game::autopilot
