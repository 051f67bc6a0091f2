/*
 * Flies a level through five phases, from take-off over the field to the landing pad, pressing the
 * same slider and buttons a player has. find gathers the controls and cells and plans the lanes;
 * after that update runs once a frame, picks a goal for its phase and leaves the flying to flyTo.
 * flyTo compares the velocity with a wanted one and turns the difference into throttle and button
 * holds. mThrottle, mHeldX and mHeldZ remember what is set on the HUD, so that only changes are
 * sent. Landing has no phase after it; the play is ended from outside.
 */
#include "autopilot/flight_playbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "air/heli_controller.h"
#include "autopilot/level_view.h"
#include "autopilot/play_report.h"
#include "fieldwork/field_cells.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "platform/object/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace game::autopilot {

namespace {

constexpr float kTransitHeight = 16.0f;  // above the wind pumps and the trees
constexpr float kSprayHeight = 5.0f;     // the spray reaches the crop from here
constexpr float kTransitSpeed = 9.0f;    // m/s
constexpr float kLaneSpeed = 6.5f;
constexpr float kCellSpeed = 4.0f;
constexpr float kLaneWidth = 8.0f;     // two 4 m columns under the spray booms
constexpr float kLaneOverrun = 2.0f;   // past the last cell of a lane, inside the spray zone
constexpr float kPositionGain = 0.6f;  // wanted speed per metre off the goal
constexpr float kClimbGain = 0.8f;
constexpr float kMaxClimb = 3.0f;

std::string twoDecimalPercent(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", value);
    return text;
}

// A button under `root` whose press calls `method`.
engine::Button* buttonPressing(engine::SceneObject& root, const std::string& method) {
    // Looks at onDown, not onClick, because these buttons act for as long as they are held. As
    // elsewhere, the first match in the walk is kept.
    engine::Button* found = nullptr;
    forEachObject(root, [&](engine::SceneObject& o) {
        engine::Button* b = o.getComponent<engine::Button>();
        if (found || !b) return;
        for (const engine::BindingEntry& e : b->onDown.entries) {
            if (e.method == method) found = b;
        }
    });
    return found;
}

glm::vec3 horizontal(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// The direction of `v` in the ground plane, or `otherwise` when it has none (pointing straight up).
glm::vec3 flatDirection(const glm::vec3& v, const glm::vec3& otherwise) {
    const glm::vec3 flat = horizontal(v);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : otherwise;
}

float clampSpeed(float wanted, float limit) { return std::clamp(wanted, -limit, limit); }

}  // namespace

// Turns a speed error into one of three settings, with a dead band that stops the controls from
// flickering. Wanted 2.0 with bands of 0.3 and 0.9: below 1.7 gives 1, above 2.9 gives -1, and
// anything between gives 0.
int holdFor(float velocity, float wanted, float deadBelow, float deadAbove) {
    if (velocity < wanted - deadBelow) return 1;
    if (velocity > wanted + deadAbove) return -1;
    return 0;
}

// Gives null and a reason while the level cannot be flown yet; the caller may ask again each
// frame. Nothing is kept from a failed attempt.
std::unique_ptr<FlightPlaybook> FlightPlaybook::find(engine::Runtime& runtime, std::string& whyNot) {
    engine::Scene& scene = runtime.activeScene();
    GameLogic* level = scene.findComponent<GameLogic>();
    HeliController* heli = scene.findComponent<HeliController>();
    if (!level || !heli) {
        whyNot = !level ? "the scene has no level controller (GameLogic)" : "the scene has no helicopter";
        return nullptr;
    }
    if (!heli->hasStarted() || !heli->gameObject().activeInHierarchy()) {
        whyNot = "the helicopter has not been switched on";
        return nullptr;
    }
    auto play = std::unique_ptr<FlightPlaybook>(new FlightPlaybook());
    play->mLevel = level;
    play->mHeli = heli;
    play->mArrow = heli->LookAtScript;
    engine::SceneObject& root = heli->gameObject();
    FlightControls& c = play->mControls;
    c.throttle = heli->slidval;
    c.forward = buttonPressing(root, "ForwardMovementDown");
    c.back = buttonPressing(root, "BackMovementDown");
    c.left = buttonPressing(root, "LeftButton_Down");
    c.right = buttonPressing(root, "RightButton_Down");
    // All five controls are required, so the flying code can count on them. The guide arrow is
    // optional and only feeds the route reports.
    if (!c.throttle || !c.forward || !c.back || !c.left || !c.right) {
        whyNot = "the helicopter's HUD lacks the throttle slider or one of its forward, back, left and right buttons";
        return nullptr;
    }
    forEachObject(scene, [&](engine::SceneObject& o) {
        // The list is fixed at this moment: a cell switched on later is not flown to.
        if (fieldcells::isFieldCell(o) && o.activeInHierarchy()) play->mCells.emplace_back(&o);
    });
    if (play->mCells.empty()) {
        whyNot = "the level has no field cells";
        return nullptr;
    }
    play->planLanes();
    return play;
}

bool FlightPlaybook::live() const { return mLevel && mHeli && mHeli->gameObject().activeInHierarchy(); }

// Without an arrow this stays at -1, the value the autopilot starts from, so no route point is
// reported.
int FlightPlaybook::routeIndex() const { return mArrow ? mArrow->a : -1; }
int FlightPlaybook::routeLength() const { return mArrow ? static_cast<int>(mArrow->AllPoints.size()) : 0; }

// Lays lanes along z, side by side in x, flown alternately north and south so that each ends
// beside the start of the next. The y of the 2D bounds holds world z.
void FlightPlaybook::planLanes() {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& cell : mCells) {
        const glm::vec3 p = cell->transform().position();
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    // Cell centres are 4 m apart: the field reaches 2 m past them.
    mFieldMin = lo - glm::vec2(2.0f);
    mFieldMax = hi + glm::vec2(2.0f);
    std::vector<float> xs;
    for (float x = mFieldMin.x + kLaneWidth * 0.5f; x < mFieldMax.x - 0.5f; x += kLaneWidth) xs.push_back(x);
    // Covers the strip left when the width is not a multiple of 8 m, overlapping the lane before.
    // Cell centres from 0 to 16 make a field from -2 to 18: the loop gives 2 and 10, which reach
    // only to 14, so a lane at 14 is added. The half metre of slack ignores rounding.
    if (!xs.empty() && xs.back() + kLaneWidth * 0.5f < mFieldMax.x - 0.5f) xs.push_back(mFieldMax.x - kLaneWidth * 0.5f);
    const float south = mFieldMin.y - kLaneOverrun;
    const float north = mFieldMax.y + kLaneOverrun;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const bool up = i % 2 == 0;
        // Two points a lane, start then end; update relies on this when it reads an even index as
        // a lane's start.
        mLanes.push_back({xs[i], kSprayHeight, up ? south : north});
        mLanes.push_back({xs[i], kSprayHeight, up ? north : south});
    }
}

// The nearest cell by ground distance, returned at spraying height rather than at its own. Empty
// when no listed cell is still switched on.
std::optional<glm::vec3> FlightPlaybook::nearestCell() const {
    const glm::vec3 at = mHeli->transform().position();
    std::optional<glm::vec3> best;
    float bestDistance = 1e9f;
    for (const auto& cell : mCells) {
        if (!cell || !cell->activeSelf()) continue;
        const glm::vec3 p = cell->transform().position();
        const float d = glm::length(horizontal(p - at));
        if (d < bestDistance) {
            bestDistance = d;
            best = glm::vec3(p.x, kSprayHeight, p.z);
        }
    }
    return best;
}

bool FlightPlaybook::setThrottle(int value, engine::TouchScreen& touch) {
    // After a refused slide mThrottle holds kUnsetThrottle, which differs from the values asked
    // for, so the next call tries again.
    if (value == mThrottle || !mControls.throttle) return false;
    // A slider a finger cannot reach now (a hint over it) is tried again next frame.
    mThrottle = touch.slide(*mControls.throttle, static_cast<float>(value)) ? kUnsetThrottle : value;
    // True only in the call that moved the slider, which lets the take-off line be written once.
    return mThrottle == value;
}

// Holds `positive` for +1, `negative` for -1 and neither for 0, pressing and releasing through the HUD.
void FlightPlaybook::hold(engine::Button* positive, engine::Button* negative, int& held, int which, engine::TouchScreen& touch) {
    if (which == held) return;
    // The old button is lifted before the other is pressed, so the two are not held against each
    // other.
    if (held > 0 && positive) touch.lift(*positive);
    if (held < 0 && negative) touch.lift(*negative);
    held = 0;
    // `held` changes only when the press took. A refused one leaves it at 0, still different from
    // `which`, and is repeated next frame.
    if (which > 0 && positive && !touch.hold(*positive)) held = 1;
    if (which < 0 && negative && !touch.hold(*negative)) held = -1;
}

// One frame of flying toward `goal`: the height by the throttle, the rest by the buttons in the
// helicopter's own axes. True once within `tolerance` metres (horizontally) and near its height.
bool FlightPlaybook::flyTo(const glm::vec3& goal, float cruise, float tolerance, engine::TouchScreen& touch) {
    engine::Transform& t = mHeli->transform();
    const glm::vec3 at = t.position();
    engine::Rigidbody* body = mHeli->_rigidbody.get();
    const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);

    // The wanted climb shrinks with the height left: 12 m below the goal asks for 9.6 m/s, cut to
    // 3; 1 m below asks for 0.8.
    const float climb = clampSpeed(kClimbGain * (goal.y - at.y), kMaxClimb);
    setThrottle(holdFor(v.y, climb, 0.3f, 0.9f), touch);

    // The helicopter tilts as it flies, so its axes are flattened first; otherwise climbing or
    // sinking would leak into the forward and sideways speeds.
    const glm::vec3 right = flatDirection(t.right(), {1, 0, 0});
    const glm::vec3 forward = flatDirection(t.forward(), {0, 0, 1});
    const glm::vec3 off = horizontal(goal - at);
    // The speed is the least of three limits. Cruising at 9 m/s: 20 m out gives 9, 5 m gives 3.5
    // and 0.5 m gives 0.6. The last term takes over inside about 0.83 m and brings the speed to
    // zero at the goal.
    const float distance = glm::length(off);
    // Cruise far away and slow down on the way in (the tilt takes about a second to come back),
    // down to nothing at the goal.
    const float speed = std::min({cruise, 0.5f + kPositionGain * distance, 2.0f * kPositionGain * distance});
    const glm::vec3 wanted = distance > 1e-3f ? off / distance * speed : glm::vec3(0.0f);
    const float vz = glm::dot(v, forward), vx = glm::dot(v, right);
    // The wanted velocity is split along the helicopter's own axes, one button pair for each. The
    // forward pair gets the wider dead band.
    hold(mControls.forward.get(), mControls.back.get(), mHeldZ, holdFor(vz, glm::dot(wanted, forward), 0.8f, 0.8f), touch);
    hold(mControls.right.get(), mControls.left.get(), mHeldX, holdFor(vx, glm::dot(wanted, right), 0.4f, 0.4f), touch);
    return distance < tolerance && std::abs(goal.y - at.y) < 2.5f;
}

// Lifts what is held and sets the slider to 0. Used when there is nowhere to fly to, and by the
// autopilot when the play ends.
void FlightPlaybook::letGo(engine::TouchScreen& touch) {
    hold(mControls.forward.get(), mControls.back.get(), mHeldZ, 0, touch);
    hold(mControls.right.get(), mControls.left.get(), mHeldX, 0, touch);
    setThrottle(0, touch);
}

void FlightPlaybook::update(PlayReport& report, engine::TouchScreen& touch) {
    HeliController& heli = *mHeli;
    const glm::vec3 at = heli.transform().position();
    // A field too narrow for the lane loop has no lanes; the present position then serves as the
    // start, and the cells are flown one by one.
    const glm::vec3 fieldStart = mLanes.empty() ? at : mLanes.front();
    switch (mPhase) {
    case Phase::TakeOff:
        if (setThrottle(1, touch)) report.line("throttle up: take-off in a second");
        // The helicopter's own flag ends this phase, not the slider having been moved.
        if (heli._takeOff) {
            report.line("took off; climbing to " + std::to_string(static_cast<int>(kTransitHeight)) + " m over the wind pumps");
            report.line("spraying the field in " + std::to_string(mLanes.size() / 2) + " lanes of " +
                        std::to_string(static_cast<int>(kLaneWidth)) + " m, " + std::to_string(mCells.size()) + " cells");
            mPhase = Phase::ToField;
        }
        return;
    case Phase::ToField: {
        const bool high = at.y > kTransitHeight - 3.0f;
        const float toStart = glm::length(horizontal(fieldStart - at));
        glm::vec3 goal = fieldStart;
        // Three goals in turn: below 13 m climb on the spot, then cross at 16 m, and within 3 m of
        // the first lane come down to 5 m.
        if (toStart > 3.0f) goal.y = kTransitHeight;
        if (!high && toStart > 3.0f) goal = {at.x, kTransitHeight, at.z};  // climb first
        // Spraying begins only after the descent: flyTo wants the helicopter within 2 m of the
        // start and less than 2.5 m from spraying height.
        if (flyTo(goal, kTransitSpeed, 2.0f, touch) && toStart <= 3.0f) mPhase = Phase::Spraying;
        if (heli.IsStarted && !mSprayReported) {
            mSprayReported = true;
            report.line("over the field: the spray runs");
        }
        if (mPhase == Phase::Spraying) report.line("at the first lane");
        return;
    }
    case Phase::Spraying: {
        // The same check as in ToField, sharing its flag, since the spray may start in either
        // phase; the line is written once.
        if (heli.IsStarted && !mSprayReported) {
            mSprayReported = true;
            report.line("over the field: the spray runs");
        }
        const GameLogic& level = *mLevel;
        // The fraction takes 90 percent as the whole, so 45 percent counts as half, while the text
        // shows the plain percentage.
        report.progress(heli.PercentageProgress / 90.0f, "field " + twoDecimalPercent(heli.PercentageProgress) + " (" +
                                                             std::to_string(heli.counterOfProgress) + " cells sprayed)");
        // Tested before any steering, so the flight leaves the field as soon as the helicopter
        // counts it done, even in the middle of a lane.
        if (heli.onceTime) {
            report.line("field done: " + std::to_string(heli.counterOfProgress) + " cells sprayed, " +
                        twoDecimalPercent(heli.PercentageProgress) + " at a factor of " + twoDecimalPercent(level.MultiplyForPercentage) +
                        " a cell; the spray stops and the landing pad shows");
            mPhase = Phase::ToTarget;
            return;
        }
        if (mNext < mLanes.size()) {
            // Even indexes are lane starts, reached slowly and closely; odd ones are lane ends,
            // flown at lane speed with a looser tolerance. Index 2 is the start of the second
            // lane.
            const bool turning = mNext % 2 == 0;
            if (flyTo(mLanes[mNext], turning ? kCellSpeed : kLaneSpeed, turning ? 1.5f : 2.5f, touch)) ++mNext;
            return;
        }
        if (!mCellByCell) {
            mCellByCell = true;
            report.line("lanes flown; now the cells still standing, one by one");
        }
        // Chosen again every frame, so once a cell is switched off the next nearest becomes the
        // goal. With none left the helicopter lets go and waits for onceTime.
        if (auto cell = nearestCell()) {
            flyTo(*cell, kCellSpeed, 0.5f, touch);
        } else {
            letGo(touch);
        }
        return;
    }
    case Phase::ToTarget: {
        if (!heli.lastDrive) {
            letGo(touch);
            return;
        }
        const glm::vec3 pad = heli.lastDrive->transform().position();
        const float toPad = glm::length(horizontal(pad - at));
        glm::vec3 goal{pad.x, kTransitHeight, pad.z};
        // Coming from spraying height, it first climbs on the spot to 13 m, unless the pad is
        // within 8 m; then it climbs on the way.
        if (at.y < kTransitHeight - 3.0f && toPad > 8.0f) goal = {at.x, kTransitHeight, at.z};
        if (flyTo(goal, kTransitSpeed, 3.0f, touch)) {
            report.line("over the landing pad: going down");
            mPhase = Phase::Landing;
        }
        return;
    }
    case Phase::Landing: {
        const glm::vec3 pad = heli.lastDrive ? heli.lastDrive->transform().position() : at;
        // Keeps steering for 2 m above the pad's ground position every frame and ignores the
        // result. Should the pad be gone, it goes down where it is.
        flyTo({pad.x, 2.0f, pad.z}, kCellSpeed, 1.0f, touch);
        return;
    }
    }
}

}  // namespace game::autopilot
