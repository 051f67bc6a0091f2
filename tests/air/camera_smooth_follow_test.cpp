// The follow camera: its four views and how it follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "air/camera_smooth_follow.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_outline.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

// The target stands away from the origin and unturned, so a camera placed relative to the origin
// instead of the target would miss the expected positions. Nothing but the tests moves the target.
class CameraSmoothFollowTest : public testing::Test {
protected:
    CameraSmoothFollowTest() : harness(game::registerGameComponents) {
        harness.loadText(R"({ "objects": [
          { "name": "Target", "position": [3, 2, 7] },
          { "name": "Camera", "position": [0, 10, -20], "components": [ { "type": "CameraSmoothFollow", "fields": { "target": "Target" } } ] } ] })");
        // The component starts in this frame, before a test changes its fields or presses the view
        // button.
        harness.frames(1);
    }
    game::CameraSmoothFollow& follow() { return *harness.object("Camera").getComponent<game::CameraSmoothFollow>(); }
    engine::Transform& camera() { return harness.object("Camera").transform(); }
    engine::Transform& target() { return harness.object("Target").transform(); }

    testing_support::SceneHarness harness;
};

// Each press writes a whole view into the public fields, so the fields can be compared straight
// after the call without running a frame.
TEST_F(CameraSmoothFollowTest, TheViewButtonStepsThroughFourViewsAndWraps) {
    // A low chase, a view from high above, a far one and the flown levels' opening chase, each seen
    // a little from the right of the helicopter but the one from above.
    struct View {
        float distance, height, yaw, aim;
    };
    // The fifth row repeats the first: four presses go through the views and the next one must
    // wrap.
    const std::vector<View> views = {{10, 1, -25, 0}, {2, 17, 0, 0}, {24, 12, -15, 0}, {13, 4.2f, -20, 1.0f}, {10, 1, -25, 0}};
    for (const View& v : views) {
        follow().cameraChange();
        EXPECT_FLOAT_EQ(follow().distance, v.distance);
        EXPECT_FLOAT_EQ(follow().height, v.height);
        EXPECT_FLOAT_EQ(follow().yawOffset, v.yaw);
        EXPECT_FLOAT_EQ(follow().aimHeight, v.aim);
    }
    // After five presses the counter is 1 and not 5, so it went back to its start along with the
    // view.
    EXPECT_EQ(follow().CameraCounter, 1);
    // A counter put past the last view picks none: the press leaves the distance at the 10 of the
    // press before and only counts on, from 5 to 6, without wrapping.
    follow().CameraCounter = 5;
    follow().cameraChange();
    EXPECT_FLOAT_EQ(follow().distance, 10.0f) << "a counter above 3 changes nothing";
    EXPECT_EQ(follow().CameraCounter, 6);
}

// With the target unturned, behind is toward -z. For the last row the camera belongs at (3, 2 +
// 4.2, 7 - 13) = (3, 6.2, -6) and looks at (3, 3.6, 7). The yaw offset is left alone, and this
// place straight behind is right only while it is 0.
TEST_F(CameraSmoothFollowTest, SettlesBehindAndAboveAndLooksAtItsAimOverTheTarget) {
    struct Row {
        float distance, height, aim;
    };
    // The third row puts the camera straight over the target, where it looks straight down and its
    // heading can't be told from the line of sight. Only position and forward direction are
    // checked, so any roll passes there.
    for (const Row& row : std::vector<Row>{{5, 0, 0}, {10, 5, 0}, {0, 5, 0}, {13, 4.2f, 1.6f}}) {
        SCOPED_TRACE(testing::Message() << row.distance << ", " << row.height << ", " << row.aim);
        follow().distance = row.distance;
        follow().height = row.height;
        follow().aimHeight = row.aim;
        // The camera closes in gradually, and each row starts from where the last one left it, so
        // it needs time to settle before it is measured.
        harness.seconds(5.0);
        const glm::vec3 expected = target().position() + glm::vec3(0, row.height, -row.distance);
        EXPECT_NEAR(glm::length(camera().position() - expected), 0.0f, 1e-2);
        const glm::vec3 toAim = glm::normalize(target().position() + glm::vec3(0, row.aim, 0) - camera().position());
        // The dot product of two unit vectors is the cosine of the angle between them; within
        // 0.001 of 1 allows about 2.6 degrees.
        EXPECT_NEAR(glm::dot(camera().forward(), toAim), 1.0f, 1e-3);
    }
}

// One frame after the target turns, the camera should have covered a small share of the angle, and
// the sign of that share tells which way round it went.
TEST_F(CameraSmoothFollowTest, TurnsTheShortWayAroundAndStaysPutWithoutATarget) {
    harness.seconds(5.0);
    target().setEulerAngles({0, 350, 0});
    harness.frames(1);
    const float dt = 1.0f / 60.0f;
    float heading = camera().eulerAngles().y;
    // A small turn to the left may read as 359.5, which becomes -0.5 here so that it can be
    // compared with a signed angle.
    if (heading > 180.0f) heading -= 360.0f;
    // At a rate of 3 per second, one frame of 1/60 s covers a twentieth of the way: -0.5 degrees
    // of the -10. The long way round would give +17.5.
    EXPECT_NEAR(heading, -10.0f * 3.0f * dt, 0.05f) << "toward -10, not +350";

    follow().target = nullptr;
    const glm::vec3 before = camera().position();
    // The jump is large, so a camera that still followed would move far beyond the tolerance in
    // ten frames.
    target().setPosition({40, 0, 40});
    harness.frames(10);
    EXPECT_NEAR(glm::length(camera().position() - before), 0.0f, 1e-5);
}

// The flight camera against a helicopter of the game's size (a body 2 m wide, a tail boom and a main
// rotor 8.4 m across) standing on flat ground: whatever the view, the camera stays a metre above the
// ground, outside the helicopter, and the whole of it (the rotor disc included) inside the picture.
class FlightCameraRulesTest : public testing::Test {
protected:
    FlightCameraRulesTest() : harness(game::registerGameComponents) {
        // The ground's top is at y = 0, so the camera's y is its clearance. The followed pivot
        // sits at the helicopter's origin, 0.02 m up, not at its middle. The tail boom ends 5.2 m
        // behind the pivot and the rotor disc reaches 4 m behind it. The body is kinematic, so it
        // stays where it is put. No frame is run here; the components start in the first frame a
        // test runs.
        harness.loadText(R"({ "objects": [
          { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "fields": { "size": [400, 1, 400] } } ] },
          { "name": "Heli", "position": [0, 0.02, 0], "components": [
              { "type": "Rigidbody", "fields": { "isKinematic": true } },
              { "type": "BoxCollider", "fields": { "size": [2, 2.2, 3.6], "center": [0, 1.1, 0.4] } },
              { "type": "BoxCollider", "fields": { "size": [0.5, 0.6, 4.2], "center": [0, 1.8, -3.1] } } ],
            "children": [
              { "name": "Pivot" },
              { "name": "Rotor", "position": [0, 2.85, 0.2], "components": [ { "type": "CylinderCollider", "fields": { "radius": 4.2, "height": 0.16 } } ] } ] },
          { "name": "Camera", "position": [0, 6, -20], "components": [
              { "type": "Camera", "fields": { "fieldOfView": 58 } },
              { "type": "CameraSmoothFollow", "fields": { "target": "Heli/Pivot" } } ] } ] })");
    }
    game::CameraSmoothFollow& follow() { return *harness.object("Camera").getComponent<game::CameraSmoothFollow>(); }

    testing_support::SceneHarness harness;
};

// The view's numbers are only a request: taken literally, some of them break the rules. {0, 5}
// would be about 2 m over the rotor, too near for a 58 degree picture to hold a disc of 4.2 m
// radius, and {5, 0} would be 0.02 m above the ground. The checks are therefore on where the
// camera ends up, not on the numbers asked for.
TEST_F(FlightCameraRulesTest, NoViewPutsTheCameraUnderTheGroundOnTheHubOrInTheTail) {
    const engine::Camera& camera = *harness.object("Camera").getComponent<engine::Camera>();
    // World positions, gathered once for all views; this holds because the helicopter never moves
    // during the test.
    std::vector<glm::vec3> outline;
    for (const char* part : {"Heli", "Heli/Rotor"}) {
        for (const engine::Collider* c : harness.object(part).getComponents<engine::Collider>()) engine::appendOutline(*c, outline);
    }
    struct View {
        float distance, height, yaw, aim;
    };
    // The views that went wrong (level with the skids, straight down from just over the hub, close
    // behind the tail) and the game's own.
    const std::vector<View> views = {{5, 0, 0, 0},  {0, 5, 0, 0},     {5.4f, 2, 0, 0},      {10, 1, -25, 0},
                                     {2, 17, 0, 0}, {24, 12, -15, 0}, {13, 4.2f, -20, 1.0f}};
    for (const View& v : views) {
        SCOPED_TRACE(testing::Message() << v.distance << ", " << v.height << ", " << v.yaw << ", " << v.aim);
        follow().distance = v.distance;
        follow().height = v.height;
        follow().yawOffset = v.yaw;
        follow().aimHeight = v.aim;
        // Every view starts from the place the previous one settled at, so the camera must have
        // time to get there.
        harness.seconds(5.0);
        const glm::vec3 eye = camera.transform().position();
        // The small slack is for a camera resting exactly on the one metre limit.
        EXPECT_GE(eye.y, 1.0f - 1e-3f);
        const glm::mat4 toClip = camera.projectionMatrix(16.0f / 9.0f) * camera.viewMatrix();
        for (const glm::vec3& point : outline) {
            const glm::vec4 clip = toClip * glm::vec4(point, 1.0f);
            // In a perspective projection w is the depth in front of the camera, and it must be
            // checked before the divisions. A point behind the camera has a negative w: x = -1
            // with w = -2 gives 0.5, which would pass as inside the picture.
            ASSERT_GT(clip.w, camera.nearClipPlane);
            // After the division the picture's edges are at -1 and 1 on both axes, here for a 16:9
            // screen.
            EXPECT_LT(std::abs(clip.x / clip.w), 1.0f);
            EXPECT_LT(std::abs(clip.y / clip.w), 1.0f);
        }
        // Measured from a point in the body, 4.5 m is a little more than the rotor's radius. The
        // literal {0, 5} view, at y = 5.02, would be only 3.52 m away and fail.
        EXPECT_GT(glm::distance(eye, glm::vec3(0, 1.5f, 0)), 4.5f) << "the camera is in the helicopter";
    }
}

// The offset turns the direction the camera looks along, so a negative one moves the camera itself
// to +x. At 13 m and -20 degrees it would be near x = 4.4, z = -12.2.
TEST_F(FlightCameraRulesTest, AYawOffsetShowsTheHelicopterFromBehindAndToItsRight) {
    follow().distance = 13.0f;
    follow().height = 4.2f;
    follow().yawOffset = -20.0f;
    harness.seconds(5.0);
    const glm::vec3 eye = harness.object("Camera").transform().position();
    // The pivot is at x = z = 0, so the camera's own coordinates give the angle, with -z as
    // straight behind. The distance drops out, so the result holds even if the camera keeps
    // farther away than asked.
    EXPECT_NEAR(glm::degrees(std::atan2(eye.x, -eye.z)), 20.0f, 0.5f) << "20 degrees round to the right of straight behind";
    // The aim height is not set here; looking at the pivot itself is right for an aim height of 0.
    const glm::vec3 toTarget = glm::normalize(harness.object("Heli/Pivot").transform().position() - eye);
    EXPECT_NEAR(glm::dot(harness.object("Camera").transform().forward(), toTarget), 1.0f, 1e-3f) << "and it looks at it";
}

}  // namespace
