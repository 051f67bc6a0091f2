// The trigger world's box test: overlap only when the boxes share volume, whatever their turn.
#include "platform/physics/box_overlap.h"

#include <random>
#include <string>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <gtest/gtest.h>

namespace {

struct Pair {
    std::string name;
    btVector3 halfB;
    btVector3 centreB;
    btVector3 axisB;  // B turned by angleB about this axis; A is a 1 m cube at the origin, unturned
    float angleB;
    bool overlap;
};

class BoxOverlapTest : public ::testing::TestWithParam<Pair> {};

TEST_P(BoxOverlapTest, MatchesTheSharedVolume) {
    const Pair& p = GetParam();
    const btTransform poseA = btTransform::getIdentity();
    const btTransform poseB(btQuaternion(p.axisB, p.angleB), p.centreB);
    const btVector3 halfA(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(engine::boxesOverlap(halfA, poseA, p.halfB, poseB), p.overlap);
    EXPECT_EQ(engine::boxesOverlap(p.halfB, poseB, halfA, poseA), p.overlap) << "the order of the boxes matters";
}

const btVector3 kUp(0, 1, 0);
const btVector3 kHalf(0.5f, 0.5f, 0.5f);
constexpr float kQuarter = 0.78539816f;  // 45 degrees

INSTANTIATE_TEST_SUITE_P(Pairs, BoxOverlapTest,
                         ::testing::Values(Pair{"Overlapping", kHalf, {0.9f, 0, 0}, kUp, 0, true},
                                           Pair{"Inside", {0.1f, 0.1f, 0.1f}, {0.2f, 0.1f, 0}, kUp, 0, true},
                                           Pair{"FacesTouch", kHalf, {1.0f, 0, 0}, kUp, 0, false},
                                           Pair{"EdgesTouch", kHalf, {1.0f, 1.0f, 0}, kUp, 0, false},
                                           Pair{"CornersTouch", kHalf, {1.0f, 1.0f, 1.0f}, kUp, 0, false},
                                           Pair{"Apart", kHalf, {0, 3.0f, 0}, kUp, 0, false},
                                           // A small box whose centre lies just inside or just outside a face.
                                           Pair{"SmallJustInside", {0.01f, 0.01f, 0.01f}, {0.495f, 0.3f, 0}, kUp, 0, true},
                                           Pair{"SmallJustOutside", {0.01f, 0.01f, 0.01f}, {0.52f, 0.3f, 0}, kUp, 0, false},
                                           // A cell beside a machine's flank on a grid: a thin slab whose side lies on A's face.
                                           Pair{"FlankOnAFace", {0.5f, 0.1f, 0.5f}, {1.0f, -0.3f, 0.2f}, kUp, 0, false},
                                           Pair{"FlankOverAFace", {0.5f, 0.1f, 0.5f}, {0.99f, -0.3f, 0.2f}, kUp, 0, true},
                                           // Turned 45 degrees: the bounds overlap, the boxes overlap only once the corner reaches A.
                                           Pair{"TurnedCornerShort", kHalf, {1.25f, 0, 0}, kUp, kQuarter, false},
                                           Pair{"TurnedCornerIn", kHalf, {1.15f, 0, 0}, kUp, kQuarter, true}),
                         [](const auto& info) { return info.param.name; });

// The deepest point Bullet's full box-box contact solver finds (negative: overlapping).
struct DeepestPoint : btDiscreteCollisionDetectorInterface::Result {
    btScalar distance = BT_LARGE_FLOAT;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { distance = std::min(distance, depth); }
};

// Random sizes, turns and places, held against the full solver: the two agree on every pair that
// is clearly apart or clearly overlapping (edge-against-edge separations included).
TEST(BoxOverlapAgainstSolverTest, AgreesWithTheFullContactSolver) {
    std::mt19937 random(19);
    std::uniform_real_distribution<float> size(0.1f, 1.5f), place(-2.0f, 2.0f), unit(-1.0f, 1.0f), angle(-3.14f, 3.14f);
    const auto pose = [&] {
        btVector3 axis(unit(random), unit(random), unit(random));
        if (axis.fuzzyZero()) axis = btVector3(0, 1, 0);
        return btTransform(btQuaternion(axis.normalized(), angle(random)), btVector3(place(random), place(random), place(random)));
    };
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        btBoxShape a(btVector3(size(random), size(random), size(random)));
        btBoxShape b(btVector3(size(random), size(random), size(random)));
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = pose();
        input.m_transformB = pose();
        DeepestPoint deepest;
        btBoxBoxDetector(&a, &b).getClosestPoints(input, deepest, nullptr);
        const bool solverOverlap = deepest.distance < 0;
        if (solverOverlap && deepest.distance > -1e-3f) continue;  // grazing: either answer is fair
        const bool overlap =
            engine::boxesOverlap(a.getHalfExtentsWithMargin(), input.m_transformA, b.getHalfExtentsWithMargin(), input.m_transformB);
        ASSERT_EQ(overlap, solverOverlap) << "pair " << i << ", solver distance " << deepest.distance;
        ++(overlap ? overlapping : apart);
    }
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}

// The game's common pair: an unturned field cell (whose axes the test reads off directly) against a
// machine turned about the vertical, often with the cell's centre inside the machine's box.
TEST(BoxOverlapAgainstSolverTest, AgreesOnUnturnedCellsUnderATurnedMachine) {
    std::mt19937 random(23);
    std::uniform_real_distribution<float> size(0.05f, 1.5f), place(-2.0f, 2.0f), angle(-3.14f, 3.14f);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        btBoxShape machine(btVector3(1.0f, 0.5f, 1.5f));
        btBoxShape cell(btVector3(size(random), size(random), size(random)));
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = btTransform(btQuaternion(btVector3(0, 1, 0), angle(random)), btVector3(place(random), 0, place(random)));
        input.m_transformB = btTransform(btMatrix3x3::getIdentity(), btVector3(place(random), place(random) * 0.5f, place(random)));
        DeepestPoint deepest;
        btBoxBoxDetector(&machine, &cell).getClosestPoints(input, deepest, nullptr);
        const bool solverOverlap = deepest.distance < 0;
        if (solverOverlap && deepest.distance > -1e-3f) continue;
        const bool overlap = engine::boxesOverlap(machine.getHalfExtentsWithMargin(), input.m_transformA, cell.getHalfExtentsWithMargin(),
                                                  input.m_transformB);
        ASSERT_EQ(overlap, solverOverlap) << "pair " << i << ", solver distance " << deepest.distance;
        ++(overlap ? overlapping : apart);
    }
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}

}  // namespace
