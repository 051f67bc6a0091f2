/*
 * Drives a LookAtGuide along routes of numbered points and checks when it moves to the next one.
 * Most tests build a route with makeRoute, run one frame so the guide starts, then feed it
 * contacts through stayWith and read its index `a`, its RealTarget and which points are still
 * active. At a stop the guide waits for a flag in the runtime's run state, which the tests set by
 * hand in place of the machines. One test uses real physics contacts instead, and the last checks
 * how the arrow turns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/look_at_guide.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"
#include "platform/scene/scene.h"
#include "register_game.h"
#include "state/run_flags.h"
#include "support/scene_harness.h"

namespace {

using game::LookAtGuide;

// A route of points that are their own targets: point i is an object named "i", tagged "target".
class LookAtGuideTest : public testing::Test {
protected:
    LookAtGuideTest() : harness(game::registerGameComponents) {}

    // The machines' class-wide flags, on this runtime's run state.
    template <class Flags>
    Flags& flags() {
        return harness.runtime().runState().get<Flags>();
    }

    // Call it once per test: `points` keeps growing, and the guide receives everything in it. The
    // guide has not run a frame when it is returned, so a test can still set the route flags
    // before its first frame.
    LookAtGuide& makeRoute(int pointCount, std::vector<int> stops) {
        for (int i = 0; i < pointCount; ++i) {
            // The name carries the index: touching the target named "3" leads to point 4.
            auto& point = harness.scene().createObject(std::to_string(i));
            point.setTag("target");
            point.transform().setPosition({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
            points.push_back(&point);
        }
        auto& arrow = harness.scene().createObject("Arrow");
        // Created by its registered name, as for a component in scene text; the cast relies on
        // that name belonging to LookAtGuide.
        auto& guide = static_cast<LookAtGuide&>(arrow.addComponent(harness.host().registry().create("LookAtGuide")));
        for (auto* p : points) guide.AllPoints.emplace_back(&p->transform());
        guide.toStopPoint = std::move(stops);
        // `at` throws if the guide's index ever leaves the route, so a bad index fails the test
        // and does not read past the vector.
        return guide;
    }
    // Touches the current point's target for one physics step of a lasting contact.
    void touchCurrent(LookAtGuide& guide) { guide.stayWith(*points.at(static_cast<std::size_t>(guide.a))); }

    testing_support::SceneHarness harness;
    // Plain pointers that own nothing; the objects live in the harness's scene.
    std::vector<engine::SceneObject*> points;
};

TEST_F(LookAtGuideTest, RouteKindFollowsTheFlags) {
    struct Case {
        bool heli, harvest, transport;
        LookAtGuide::RouteKind kind;
    };
    // The cases fix the precedence: harvest beats helicopter, helicopter beats transport, and with
    // no flag set the route is a cultivator's. One guide serves all cases, so the kind has to be
    // worked out from the current fields on each call.
    const Case cases[] = {
        {false, false, false, LookAtGuide::RouteKind::Cultivator}, {false, true, false, LookAtGuide::RouteKind::Harvester},
        {true, true, true, LookAtGuide::RouteKind::Harvester},     {true, false, false, LookAtGuide::RouteKind::Helicopter},
        {true, false, true, LookAtGuide::RouteKind::Helicopter},   {false, false, true, LookAtGuide::RouteKind::Transport},
    };
    auto& guide = makeRoute(1, {0});
    for (const Case& c : cases) {
        guide.IsItHelil = c.heli;
        guide.IsItHarvest = c.harvest;
        guide.transportlevel = c.transport;
        EXPECT_EQ(guide.routeKind(), c.kind) << c.heli << c.harvest << c.transport;
    }
}

TEST_F(LookAtGuideTest, CultivatorRouteWaitsAtEachStopForItsMilestone) {
    // Ten points have indices 0 to 9, so the stop 99 is never reached and stands for an unused
    // slot.
    auto& guide = makeRoute(10, {2, 5, 8, 99});
    harness.frames(1);
    ASSERT_EQ(guide.RealTarget.get(), &points[0]->transform());
    // Stop 2 waits for flag 0 (attached), 5 for flag 1 (field done), 8 for flag 2 (detached).
    const std::vector<std::pair<int, int>> stops = {{2, 0}, {5, 1}, {8, 2}};
    std::size_t nextStop = 0;
    // Away from a stop one touch is enough, for example 0 to 1. At point 2 three touches leave `a`
    // at 2 while flag 0 is false; once it is set, the next touch leads to 3. The loop ends on
    // point 9, the last one.
    while (guide.a < 9) {
        const int at = guide.a;
        SCOPED_TRACE("point " + std::to_string(at));
        if (nextStop < stops.size() && stops[nextStop].first == at) {
            for (int step = 0; step < 3; ++step) touchCurrent(guide);
            EXPECT_EQ(guide.a, at) << "waits for its milestone";
            EXPECT_FALSE(guide.MovetoNext);
            EXPECT_TRUE(points[static_cast<std::size_t>(at)]->activeSelf());
            flags<game::CultivatorMilestones>().eventbool[static_cast<std::size_t>(stops[nextStop].second)] = true;
            ++nextStop;
        }
        touchCurrent(guide);
        ASSERT_EQ(guide.a, at + 1) << "moves on";
        EXPECT_EQ(guide.RealTarget.get(), &points[static_cast<std::size_t>(at) + 1]->transform());
        EXPECT_TRUE(points[static_cast<std::size_t>(at) + 1]->activeSelf());
        // Passed points stay switched off, not just the one touched last.
        for (int passed = 0; passed <= at; ++passed) EXPECT_FALSE(points[static_cast<std::size_t>(passed)]->activeSelf());
    }
    // Guards against a loop that never met a stop and so never tested the waiting.
    EXPECT_EQ(nextStop, stops.size());
}

TEST_F(LookAtGuideTest, LastPointKeepsItsTargetAndSwitchesTheTouchedOneOff) {
    auto& guide = makeRoute(3, {99, 99, 99, 99});
    harness.frames(1);
    touchCurrent(guide);
    touchCurrent(guide);
    ASSERT_EQ(guide.a, 2);
    // The touched name "2" would lead to point 3, which does not exist, so index and target stay
    // while the point itself is still switched off.
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 2);
    EXPECT_EQ(guide.RealTarget.get(), &points[2]->transform());
    EXPECT_FALSE(points[2]->activeSelf());
}

TEST_F(LookAtGuideTest, TargetAheadOfTheCurrentPointJumpsPastIt) {
    auto& guide = makeRoute(6, {99, 99, 99, 99});
    harness.frames(1);
    // The next index comes from the touched target and not from `a`: 3 + 1 = 4, although the guide
    // was at 0.
    guide.stayWith(*points[3]);
    EXPECT_EQ(guide.a, 4);
    // Points 1 and 2 were never touched, yet they are switched off with the rest.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(points[static_cast<std::size_t>(i)]->activeSelf()) << i;
}

TEST_F(LookAtGuideTest, OtherObjectsNeverMoveTheArrow) {
    auto& guide = makeRoute(4, {99, 99, 99, 99});
    // Shares its name with a route point but lacks the "target" tag. Going by the name alone would
    // send the guide to point 2.
    auto& notATarget = harness.scene().createObject("1");
    harness.frames(1);
    guide.stayWith(notATarget);
    EXPECT_EQ(guide.a, 0);
    EXPECT_TRUE(notATarget.activeSelf());
}

TEST_F(LookAtGuideTest, TransportRuleSetsTheCultivatorsFirstThreeFlagsOnAnyContact) {
    auto& guide = makeRoute(4, {1});
    guide.transportlevel = true;
    // Neither the tag nor the name of a target, so the contact can trigger the transport rule but
    // cannot move the guide.
    auto& anything = harness.scene().createObject("Fence");
    harness.frames(1);
    guide.stayWith(anything);
    EXPECT_TRUE(guide.MovetoNext);
    // The fourth flag has to stay false: the rule sets indices 0 to 2 only.
    EXPECT_EQ(flags<game::CultivatorMilestones>().eventbool, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(guide.a, 0);
    // The first touch leads from 0 to 1, the second passes the stop at 1 without anyone setting a
    // flag by hand.
    touchCurrent(guide);
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 2) << "its stop does not wait";
}

TEST_F(LookAtGuideTest, HarvesterRouteWaitsForTheHarvestersFlags) {
    // On a harvester route stop 1 waits for the harvester's flag 0 and stop 3 for its flag 1.
    auto& guide = makeRoute(5, {1, 3});
    guide.IsItHarvest = true;
    guide.IsItHelil = true;  // a harvester route all the same
    harness.frames(1);
    touchCurrent(guide);
    ASSERT_EQ(guide.a, 1);
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 1) << "harvest not done";
    flags<game::HarvesterMilestones>().eventbool[0] = true;
    // Two touches: one leaves the stop at 1, the next passes point 2, where nothing waits.
    touchCurrent(guide);
    touchCurrent(guide);
    ASSERT_EQ(guide.a, 3);
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 3) << "unloading not started";
    flags<game::HarvesterMilestones>().eventbool[1] = true;
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 4);
}

TEST_F(LookAtGuideTest, HelicopterRouteKeepsMovetoNextAwayFromItsStop) {
    auto& guide = makeRoute(5, {1});
    guide.IsItHelil = true;
    harness.frames(1);
    // Unlike a cultivator route, this one does not set MovetoNext to true at ordinary points, so
    // even point 0 holds the guide until the value is changed.
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 0) << "MovetoNext starts false and only the stop changes it";
    guide.MovetoNext = true;
    touchCurrent(guide);
    ASSERT_EQ(guide.a, 1);
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 1) << "waits for the helicopter's field";
    EXPECT_FALSE(guide.MovetoNext);
    flags<game::HelicopterFlags>().fildworkdoneonheli = true;
    touchCurrent(guide);
    ASSERT_EQ(guide.a, 2);
    // Point 2 is no stop, so the cleared flag is not read there and MovetoNext is still true from
    // the stop, which lets the guide go on to 3.
    flags<game::HelicopterFlags>().fildworkdoneonheli = false;  // by hand: after the stop the value is kept
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 3);
    EXPECT_TRUE(guide.MovetoNext);
}

TEST_F(LookAtGuideTest, HelicopterTransportRouteAlsoAppliesTheTransportRule) {
    auto& guide = makeRoute(3, {1});
    guide.IsItHelil = true;
    guide.transportlevel = true;
    harness.frames(1);
    // Both touches have to advance for `a` to reach 2. MovetoNext starts false and the
    // helicopter's field flag is never set, so the transport rule must take effect within the same
    // contact that it lets through.
    touchCurrent(guide);
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 2) << "the transport rule lets it pass the stop";
    EXPECT_TRUE(flags<game::CultivatorMilestones>().eventbool[2]);
}

TEST_F(LookAtGuideTest, MissingStopsAndBadTargetNamesNeverStopOrBreakTheRoute) {
    auto& guide = makeRoute(4, {1});  // a cultivator route reads four stops
    harness.frames(1);
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 1) << "waits at its one stop";
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 1);
    flags<game::CultivatorMilestones>().eventbool[0] = true;
    touchCurrent(guide);
    EXPECT_EQ(guide.a, 2) << "the missing stops never wait";

    // Tagged as a target, but its name is no number, so the contact must be ignored without an
    // error.
    auto& badName = harness.scene().createObject("three");
    badName.setTag("target");
    guide.stayWith(badName);
    EXPECT_EQ(guide.a, 2);
    // A valid number that would lead to point 10 on a route of four points.
    auto& pastTheEnd = harness.scene().createObject("9");
    pastTheEnd.setTag("target");
    guide.stayWith(pastTheEnd);
    EXPECT_EQ(guide.RealTarget.get(), &points[2]->transform()) << "no point 10: the target stays";
}

TEST_F(LookAtGuideTest, LastingContactAtAStopMovesOnOnceTheMilestoneIsReached) {
    // The arrow is a kinematic trigger without gravity at the origin, overlapping target 0, so the
    // contact begins once and then lasts. Point 0 is also the first stop. The stops at 9 lie
    // beyond this two-point route, and point 1 starts inactive to show that the guide switches it
    // on.
    harness.loadText(R"({ "objects": [
      { "name": "Arrow", "position": [0, 0, 0], "components": [
          { "type": "Rigidbody", "fields": { "isKinematic": true, "useGravity": false } },
          { "type": "BoxCollider", "fields": { "isTrigger": true } },
          { "type": "LookAtGuide", "fields": { "AllPoints": ["Route/0", "Route/1"], "toStopPoint": [0, 9, 9, 9] } } ] },
      { "name": "Route", "children": [
          { "name": "0", "tag": "target", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
          { "name": "1", "tag": "target", "active": false, "position": [0, 0, 30] } ] } ] })");
    harness.frames(10);
    auto* guide = harness.scene().findComponent<LookAtGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->a, 0) << "waits at its stop while touching the target";
    // The flag changes in the middle of the contact. A guide that checked only when a contact
    // begins would stay here for good.
    flags<game::CultivatorMilestones>().eventbool[0] = true;
    harness.frames(3);
    EXPECT_EQ(guide->a, 1) << "the same contact, next physics step";
    EXPECT_TRUE(harness.object("Route/1").activeSelf());
    EXPECT_FALSE(harness.object("Route/0").activeSelf());
}

TEST_F(LookAtGuideTest, ArrowTurnsTowardItsCurrentPointAndFollowsItWhenItMoves) {
    auto& guide = makeRoute(2, {99, 99, 99, 99});
    // Point 0 is at the origin, so from here it lies straight along +x, a quarter turn from the +z
    // direction checked at the end.
    guide.transform().setPosition({-10.0f, 0.0f, 0.0f});
    harness.frames(1);
    harness.seconds(0.3);
    const glm::vec3 partWay = guide.transform().forward();
    EXPECT_GT(partWay.x, 0.2f) << "turning toward +x";
    EXPECT_LT(partWay.x, 0.999f) << "over about a second, not at once";
    harness.seconds(2.0);
    // A forward x above 0.999 means less than about 3 degrees off the target.
    EXPECT_GT(guide.transform().forward().x, 0.999f);
    // Now straight along +z from the arrow, which has to turn back without any contact or change
    // of index.
    points[0]->transform().setPosition({-10.0f, 0.0f, 10.0f});
    harness.seconds(2.5);
    EXPECT_GT(guide.transform().forward().z, 0.999f) << "follows the point";
}

}  // namespace
