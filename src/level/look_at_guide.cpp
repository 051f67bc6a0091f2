/*
 * Steps a look-at target along a list of points, driven by trigger contact. Start picks point 0
 * and Update keeps turning toward RealTarget. During a contact, stayWith first has
 * decideMovetoNext work out whether the current point lets the arrow go, and then moveOn picks the
 * next point. A lasting contact is tested again on each physics step, so a vehicle waiting at a
 * stop goes on once the machine's flag in the shared run state turns true.
 */
#include "level/look_at_guide.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/motion/tween.h"
#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "state/run_flags.h"

namespace game {

namespace {

constexpr char kTargetTag[] = "target";
constexpr float kLookSeconds = 1.0f;

// The whole name must be a number: "3" gives 3, while "3b", an empty name or a number too big for
// int gives nothing.
std::optional<int> parseIndex(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (ec != std::errc() || ptr != end || name.empty()) return std::nullopt;
    return value;
}

// How many stop indexes each route kind reads.
std::size_t stopsNeeded(LookAtGuide::RouteKind kind) {
    switch (kind) {
    case LookAtGuide::RouteKind::Cultivator: return 4;
    case LookAtGuide::RouteKind::Harvester: return 2;
    default: return 1;
    }
}

}  // namespace

// The first flag that is set wins, so a route marked both helicopter and transport counts as
// Helicopter.
LookAtGuide::RouteKind LookAtGuide::routeKind() const {
    if (IsItHarvest) return RouteKind::Harvester;
    if (IsItHelil) return RouteKind::Helicopter;
    if (transportlevel) return RouteKind::Transport;
    return RouteKind::Cultivator;
}

void LookAtGuide::Start() {
    a = 0;
    RealTarget = AllPoints.empty() ? engine::Ref<engine::Transform>() : AllPoints[0];
    if (toStopPoint.size() < stopsNeeded(routeKind())) {
        // A missing stop never stops the arrow.
        runtime().log().error("LookAtGuide: " + std::to_string(toStopPoint.size()) + " stop indexes, this route reads " +
                              std::to_string(stopsNeeded(routeKind())));
    }
}

void LookAtGuide::Update() {
    // A new look-at every frame keeps the arrow turning smoothly after a moving target.
    if (RealTarget) engine::tween::lookAt(transform(), RealTarget->position(), kLookSeconds);
}

void LookAtGuide::OnTriggerStay(engine::Collider& other) { stayWith(other.gameObject()); }

void LookAtGuide::stayWith(engine::SceneObject& other) {
    decideMovetoNext();
    if (other.tag() == kTargetTag && MovetoNext) moveOn(other);
}

bool LookAtGuide::isStop(std::size_t milestone) const { return milestone < toStopPoint.size() && toStopPoint[milestone] == a; }

void LookAtGuide::decideMovetoNext() {
    auto& cultivator = runtime().runState().get<CultivatorMilestones>().eventbool;
    switch (routeKind()) {
    case RouteKind::Cultivator:
        MovetoNext = true;
        for (std::size_t k = 0; k < cultivator.size(); ++k) {
            if (isStop(k)) {
                // With stops {1, 3, 5, 6} and a at 3, k is 1, so the arrow waits for
                // cultivator[1]. The first match decides.
                MovetoNext = cultivator[k];
                break;
            }
        }
        return;
    case RouteKind::Harvester:
        MovetoNext = true;
        for (std::size_t k = 0; k < 2; ++k) {
            if (isStop(k)) {
                MovetoNext = runtime().runState().get<HarvesterMilestones>().eventbool[k];
                break;
            }
        }
        return;
    case RouteKind::Helicopter:
        // Away from the stop the flag keeps its last value.
        if (isStop(0)) MovetoNext = runtime().runState().get<HelicopterFlags>().fildworkdoneonheli;
        // With transportlevel also set, the next case replaces the value just read and lets the
        // arrow move on.
        if (!transportlevel) return;
        [[fallthrough]];
    case RouteKind::Transport:
        MovetoNext = true;
        // Transport waits for no milestone, and it also marks the first three cultivator ones as
        // reached in the shared state.
        cultivator[0] = cultivator[1] = cultivator[2] = true;
        return;
    }
}

void LookAtGuide::moveOn(engine::SceneObject& target) {
    const int count = static_cast<int>(AllPoints.size());
    auto point = [&](int i) -> engine::Transform* { return i >= 0 && i < count ? AllPoints[i].get() : nullptr; };
    // At the last point a stays as it is and the target's name is not read.
    if (a < count - 1) {
        const auto index = parseIndex(target.name());
        if (!index) {
            runtime().log().error("LookAtGuide: target '" + target.name() + "' is not named by a point index");
            return;
        }
        a = *index + 1;
        if (engine::Transform* next = point(a)) next->object().setActive(true);
    }
    if (engine::Transform* current = point(a)) {
        RealTarget = current;
    } else {
        runtime().log().error("LookAtGuide: the route has no point " + std::to_string(a));
    }
    target.setActive(false);
    // Goes over all earlier points, so skipped ones go off too: touching target 2 while a is 0
    // makes a 3 and switches off points 0, 1 and 2.
    for (int i = 0; i < a && i < count; ++i) {
        if (engine::Transform* passed = point(i)) passed->object().setActive(false);
    }
}

// Start overwrites RealTarget and a, but a starting MovetoNext can matter: a helicopter-only route
// keeps it until its stop is the current point.
void registerLookAtGuide(engine::Registry& registry) {
    registry.add<LookAtGuide>("LookAtGuide")
        .field("AllPoints", &LookAtGuide::AllPoints)
        .field("toStopPoint", &LookAtGuide::toStopPoint)
        .field("IsItHelil", &LookAtGuide::IsItHelil)
        .field("IsItHarvest", &LookAtGuide::IsItHarvest)
        .field("transportlevel", &LookAtGuide::transportlevel)
        .field("RealTarget", &LookAtGuide::RealTarget)
        .field("a", &LookAtGuide::a)
        .field("MovetoNext", &LookAtGuide::MovetoNext);
}

}  // namespace game
