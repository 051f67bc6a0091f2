#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/object/transform.h"
#include "platform/scene/scene.h"
#include "support/check_log.h"
#include "support/scene_harness.h"

using engine::Space;

namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Euler angles that avoid the pitch of +-90 degrees read back as given (in [0, 360)).
TEST(EulerTest, RoundTripsThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0},     {10, 20, 30}, {350, 0, 0},  {0, 270, 0},   {45, 135, 315},
                               {300, 359, 1}, {89, 10, 0},  {271, 0, 90}, {0, 180, 180}, {30, 200, 100}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        expectNear(engine::eulerFromQuat(engine::quatFromEuler(e)), e, 2e-3f);
    }
}

// Ry * Rx * Rz as quaternion products of turns about each axis: what quatFromEuler must equal to the
// last bit, as the game's stored poses and the autopilot's runs were made with it. That holds where
// both round every product on its own (x86-64); a build that fuses multiplies and adds (arm64) rounds
// the two ways differently, so there they agree within a few units in the last place of a unit
// quaternion's parts.
#if defined(__x86_64__)
constexpr float kPartTolerance = 0.0f;
#else
constexpr float kPartTolerance = 4.0f * std::numeric_limits<float>::epsilon();
#endif

glm::quat productOfTurns(const glm::vec3& degrees) {
    const auto turn = [](float angle, const glm::vec3& axis) { return glm::angleAxis(glm::radians(angle), axis); };
    return turn(degrees.y, {0, 1, 0}) * turn(degrees.x, {1, 0, 0}) * turn(degrees.z, {0, 0, 1});
}

TEST(EulerTest, EqualsTheProductOfTheThreeTurns) {
    std::vector<glm::vec3> angles = {{0, 0, 0}, {22, 0, 0},  {-22, 0, 0}, {0, 90, 0},  {0, -0.0f, 6}, {-0.0f, 0, -6},
                                     {4, 0, 0}, {90, 90, 0}, {180, 0, 0}, {0, 360, 0}, {45, -30, 12}, {359.9f, 0.001f, 271}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 200; ++i) angles.push_back({angle(random), angle(random), angle(random)});
    for (const glm::vec3& e : angles) {
        const glm::quat q = engine::quatFromEuler(e);
        const glm::quat expected = productOfTurns(e);
        for (int c = 0; c < 4; ++c) {
            EXPECT_LE(std::fabs(q[c] - expected[c]), kPartTolerance)
                << q[c] << " against " << expected[c] << ": part " << c << " of (" << e.x << ", " << e.y << ", " << e.z << ")";
        }
    }
}

TEST(EulerTest, NegativeAnglesReadBackInRange) {
    // Each angle comes back a full turn higher: -10 as 350, -90 as 270 and -30 as 330.
    expectNear(engine::eulerFromQuat(engine::quatFromEuler({-10, -90, -30})), {350, 270, 330}, 2e-3f);
    EXPECT_FLOAT_EQ(engine::wrapDegrees(-0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::wrapDegrees(720.0f), 0.0f);
    // Needs more than one turn added: -450 + 720 = 270.
    EXPECT_FLOAT_EQ(engine::wrapDegrees(-450.0f), 270.0f);
}

// The senses of the world conventions: +x pitches the nose down, +y turns +z toward +x, +z lifts the right side.
TEST(EulerTest, DirectionSenses) {
    expectNear(engine::quatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    expectNear(engine::quatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    expectNear(engine::quatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // Yaw after pitch after roll: a yawed and pitched nose points right and down.
    expectNear(engine::quatFromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Pitch alone takes the nose to (0, -0.707, 0.707); the yaw then swings its +z part onto +x.
    expectNear(engine::quatFromEuler({45, 90, 0}) * glm::vec3(0, 0, 1), {0.70711f, -0.70711f, 0});
}

// gtest builds the fixture anew for each test, so each starts with its own harness and scene.
class TransformTest : public testing::Test {
protected:
    testing_support::SceneHarness harness;
    engine::Scene& scene() { return harness.scene(); }
};

TEST_F(TransformTest, WorldAndLocalFollowTheParent) {
    auto& parent = scene().createObject("Parent");
    auto& child = scene().createObject("Child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    // The parent's yaw turns local +z into world +x, so an offset of 2 puts the child at 10 + 2 =
    // 12 on x.
    child.transform().setLocalPosition({0, 0, 2});
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().right(), {0, 0, -1});
    expectNear(child.transform().transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(child.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 0});

    // Setting a world position on a child changes its local one: (10, 5, 0) less the parent's (10,
    // 0, 0) leaves (0, 5, 0), which a yaw doesn't alter.
    child.transform().setPosition({10, 5, 0});
    expectNear(child.transform().localPosition(), {0, 5, 0});
    EXPECT_EQ(parent.transform().find("Child"), &child.transform());
    EXPECT_EQ(parent.transform().child(0), &child.transform());
    EXPECT_EQ(child.path(), "Parent/Child");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    auto& a = scene().createObject("A");
    auto& b = scene().createObject("B");
    a.transform().setPosition({1, 2, 3});
    b.transform().setPosition({-4, 0, 0});
    b.transform().setEulerAngles({0, 180, 0});
    a.transform().setParent(&b.transform());
    expectNear(a.transform().position(), {1, 2, 3});
    // Seen from B the offset is (5, 2, 3); undoing B's half turn about y negates x and z.
    expectNear(a.transform().localPosition(), {-5, 2, -3});
    a.transform().setParent(nullptr);
    expectNear(a.transform().position(), {1, 2, 3});
    // With its parent cleared, A is a root again beside B.
    EXPECT_EQ(scene().roots().size(), 2u);
}

// Putting an object under itself or under its own child would make the hierarchy a loop: the call
// is reported where it is made and changes nothing.
TEST_F(TransformTest, AParentThatWouldMakeALoopIsReportedAndRefused) {
    auto& top = scene().createObject("Top");
    auto& middle = scene().createObject("Middle", &top);
    auto& bottom = scene().createObject("Bottom", &middle);
    const struct {
        engine::SceneObject& object;
        engine::SceneObject& parent;
        const char* reported;
    } cases[] = {
        {top, top, "'Top' put under itself"},
        {top, bottom, "'Top' put under its own child 'Top/Middle/Bottom'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        testing_support::CheckLog checks;
        c.object.transform().setParent(&c.parent.transform());
        EXPECT_TRUE(checks.has(c.reported)) << checks.text();
        EXPECT_EQ(bottom.path(), "Top/Middle/Bottom");
        EXPECT_EQ(scene().roots().size(), 1u);
    }
}

TEST_F(TransformTest, RotateInLocalAndWorldAxes) {
    auto& o = scene().createObject("O");
    o.transform().setEulerAngles({0, 90, 0});
    // Pitching about its own x (now world -z) tips the nose (+x in world) down.
    o.transform().rotate({30, 0, 0}, Space::Self);
    expectNear(o.transform().eulerAngles(), {30, 90, 0}, 1e-3f);
    o.transform().setEulerAngles({0, 90, 0});
    // About the world z axis the nose, which points along +x, rises toward +y: cos 30 = 0.86603
    // and sin 30 = 0.5.
    o.transform().rotate({0, 0, 30}, Space::World);
    expectNear(o.transform().forward(), {0.86603f, 0.5f, 0}, 1e-4f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    auto& o = scene().createObject("O");
    o.transform().setPosition({1, 0, 1});
    o.transform().lookAt({1, 0, 11});
    expectNear(o.transform().eulerAngles(), {0, 0, 0}, 1e-3f);
    o.transform().lookAt({11, 0, 1});
    expectNear(o.transform().eulerAngles(), {0, 90, 0}, 1e-3f);
    o.transform().lookAt({1, -10, 11});
    // The target lies 10 below and 10 ahead, so forward must slope down at 45 degrees.
    expectNear(o.transform().forward(), glm::normalize(glm::vec3(0, -10, 10)));
    // The product drops y, and z is compared with itself, so only x is really tested: it must be
    // 0, meaning that aiming adds no roll.
    expectNear(o.transform().up() * glm::vec3(1, 0, 1), {0, 0, o.transform().up().z});
}

}  // namespace
