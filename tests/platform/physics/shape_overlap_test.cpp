// The trigger world's exact tests of a sphere, a capsule or a cylinder against a box: overlap only
// when the shapes share volume, whatever their turn, and the same answer as Bullet's pair test.
#include "platform/physics/shape_overlap.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

namespace shape_overlap_test {

constexpr float kQuarter = 0.78539816f;  // 45 degrees
const btVector3 kUp(0, 1, 0);

enum class Round { Sphere, Capsule, Cylinder };

// A round shape of radius `radius` and, for a capsule or cylinder, half length `halfLength` along y.
std::unique_ptr<btConvexShape> makeRound(Round kind, float radius, float halfLength) {
    switch (kind) {
    case Round::Sphere: return std::make_unique<btSphereShape>(radius);
    case Round::Capsule: return std::make_unique<btCapsuleShape>(radius, 2 * halfLength);
    case Round::Cylinder: return std::make_unique<btCylinderShape>(btVector3(radius, halfLength, radius));
    }
    return nullptr;
}

struct Pair {
    std::string name;
    Round kind;
    float radius, halfLength;
    btVector3 centre;
    btVector3 axis;  // the round shape's length lies along y turned by `angle` about this axis
    float angle;
    float boxTurn;  // the box, a 1 m cube at the origin, turned this much about y
    bool overlap;
};

void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.name; }

class ShapeOverlapTest : public ::testing::TestWithParam<Pair> {};

TEST_P(ShapeOverlapTest, MatchesTheSharedVolume) {
    const Pair& p = GetParam();
    const auto round = makeRound(p.kind, p.radius, p.halfLength);
    const btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    const btTransform roundPose(btQuaternion(p.axis, p.angle), p.centre);
    const btTransform boxPose(btQuaternion(kUp, p.boxTurn), btVector3(0, 0, 0));
    ASSERT_TRUE(engine::hasExactOverlap(*round, box));
    EXPECT_EQ(engine::shapesOverlap(*round, roundPose, box, boxPose), p.overlap);
    EXPECT_EQ(engine::shapesOverlap(box, boxPose, *round, roundPose), p.overlap) << "the order of the shapes matters";
}

const btVector3 kX(1, 0, 0), kZ(0, 0, 1);
constexpr float kLying = 1.57079633f;  // turned 90 degrees: the length lies along x (about z) or z (about x)

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(Pair{"SphereInside", Round::Sphere, 0.1f, 0, {0.2f, 0, 0}, kUp, 0, 0, true},
                      Pair{"SphereOnAFace", Round::Sphere, 0.5f, 0, {1.0f, 0, 0}, kUp, 0, 0, false},
                      Pair{"SphereOverAFace", Round::Sphere, 0.5f, 0, {0.99f, 0, 0}, kUp, 0, 0, true},
                      // Beside an edge the nearest point is on the edge, 0.424 m away; beside a corner 0.520.
                      Pair{"SphereShortOfAnEdge", Round::Sphere, 0.42f, 0, {0.8f, 0.8f, 0}, kUp, 0, 0, false},
                      Pair{"SphereOverAnEdge", Round::Sphere, 0.43f, 0, {0.8f, 0.8f, 0}, kUp, 0, 0, true},
                      Pair{"SphereShortOfACorner", Round::Sphere, 0.51f, 0, {0.8f, 0.8f, 0.8f}, kUp, 0, 0, false},
                      Pair{"SphereOverACorner", Round::Sphere, 0.53f, 0, {0.8f, 0.8f, 0.8f}, kUp, 0, 0, true},
                      // The box turned 45 degrees reaches x = 0.707 with a vertical edge.
                      Pair{"SphereShortOfATurnedEdge", Round::Sphere, 0.04f, 0, {0.75f, 0, 0}, kUp, 0, kQuarter, false},
                      Pair{"SphereOverATurnedEdge", Round::Sphere, 0.05f, 0, {0.75f, 0, 0}, kUp, 0, kQuarter, true},
                      Pair{"CapsuleSideOnAFace", Round::Capsule, 0.7f, 1.0f, {1.2f, 0, 0}, kUp, 0, 0, false},
                      Pair{"CapsuleSideOverAFace", Round::Capsule, 0.71f, 1.0f, {1.2f, 0, 0}, kUp, 0, 0, true},
                      Pair{"CapsuleEndOnAFace", Round::Capsule, 0.5f, 1.0f, {2.0f, 0, 0}, kZ, kLying, 0, false},
                      Pair{"CapsuleEndOverAFace", Round::Capsule, 0.5f, 1.0f, {1.99f, 0, 0}, kZ, kLying, 0, true},
                      // Lying along z beside the edge at x = y = 0.5: 0.707 m from it.
                      Pair{"CapsuleShortOfAnEdge", Round::Capsule, 0.7f, 1.0f, {1.0f, 1.0f, 0}, kX, kLying, 0, false},
                      Pair{"CapsuleOverAnEdge", Round::Capsule, 0.72f, 1.0f, {1.0f, 1.0f, 0}, kX, kLying, 0, true},
                      Pair{"CapsuleAcrossTheTop", Round::Capsule, 0.2f, 3.0f, {0.3f, 0.69f, 0}, kZ, kLying, kQuarter, true},
                      Pair{"CapsuleAboveTheTop", Round::Capsule, 0.2f, 3.0f, {0.3f, 0.71f, 0}, kZ, kLying, kQuarter, false},
                      // A rotor's disc over a field cell: apart, its lower face on the cell's top, a little lower.
                      Pair{"DiscAbove", Round::Cylinder, 4.4f, 0.25f, {0, 1.0f, 0}, kUp, 0, 0, false},
                      Pair{"DiscOnTheTop", Round::Cylinder, 4.4f, 0.25f, {0, 0.75f, 0}, kUp, 0, 0, false},
                      Pair{"DiscIntoTheTop", Round::Cylinder, 4.4f, 0.25f, {0, 0.74f, 0}, kUp, 0, 0, true},
                      Pair{"DiscRimOnAFace", Round::Cylinder, 1.0f, 0.25f, {1.5f, 0, 0}, kUp, 0, 0, false},
                      Pair{"DiscRimOverAFace", Round::Cylinder, 1.0f, 0.25f, {1.49f, 0, 0}, kUp, 0, 0, true},
                      // Beside the turned box's vertical edge at x = 0.707 the rim reaches it once the axis is
                      // less than the radius away.
                      Pair{"DiscRimShortOfATurnedEdge", Round::Cylinder, 1.0f, 0.25f, {1.72f, 0, 0}, kUp, 0, kQuarter, false},
                      Pair{"DiscRimOverATurnedEdge", Round::Cylinder, 1.0f, 0.25f, {1.70f, 0, 0}, kUp, 0, kQuarter, true},
                      Pair{"DiscInsideTheBox", Round::Cylinder, 0.2f, 0.1f, {0.1f, 0.1f, 0}, kUp, 0, kQuarter, true},
                      Pair{"BoxInsideTheDisc", Round::Cylinder, 3.0f, 2.0f, {0.4f, 0, 0}, kUp, 0, kQuarter, true},
                      // Lying along x with its curved side over the top face, then over the edge at y = z = 0.5.
                      Pair{"LyingSideOnTheTop", Round::Cylinder, 0.5f, 1.0f, {0, 1.0f, 0}, kZ, kLying, 0, false},
                      Pair{"LyingSideIntoTheTop", Round::Cylinder, 0.5f, 1.0f, {0, 0.99f, 0}, kZ, kLying, 0, true},
                      Pair{"LyingSideShortOfAnEdge", Round::Cylinder, 0.5f, 1.0f, {0, 0.9f, 0.9f}, kZ, kLying, 0, false},
                      Pair{"LyingSideOverAnEdge", Round::Cylinder, 0.6f, 1.0f, {0, 0.9f, 0.9f}, kZ, kLying, 0, true},
                      // Tilted 30 degrees about z over the top: its lowest rim point (-0.82, 0.41) is beyond the
                      // box, and where its lower face crosses x = -0.5 it is still 0.1 m above the top face.
                      Pair{"TiltedDiscClearOfTheTop", Round::Cylinder, 1.0f, 0.1f, {0, 1.0f, 0}, kZ, 0.5235988f, 0, false},
                      Pair{"TiltedDiscIntoTheTop", Round::Cylinder, 1.0f, 0.1f, {0, 0.7f, 0}, kZ, 0.5235988f, 0, true}),
    [](const auto& info) { return info.param.name; });

// Bullet's own pair test, as the trigger world ran it for these pairs before: overlapping when a
// contact point lies below zero distance.
struct DeepestPoint : btCollisionWorld::ContactResultCallback {
    btScalar distance = BT_LARGE_FLOAT;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                             int) override {
        distance = std::min(distance, cp.getDistance());
        return 0;
    }
};

// Bullet's signed distance between the shapes, margins included (below zero: the depth they overlap
// by), to tell the pairs that are close to touching.
btScalar bulletDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector detector(&a, &b, &simplex, &depth);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector closest;
    detector.getClosestPoints(input, closest, nullptr);
    return closest.m_hasResult ? closest.m_distance : BT_LARGE_FLOAT;
}

struct BulletPairTest {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    bool overlap(btCollisionShape& a, const btTransform& poseA, btCollisionShape& b, const btTransform& poseB) {
        btCollisionObject objectA, objectB;
        objectA.setCollisionShape(&a);
        objectA.setWorldTransform(poseA);
        objectB.setCollisionShape(&b);
        objectB.setWorldTransform(poseB);
        DeepestPoint deepest;
        world.contactPairTest(&objectA, &objectB, deepest);
        return deepest.distance < 0;
    }
};

// A random pair: a round shape and a box, each with its pose.
struct Sample {
    std::unique_ptr<btConvexShape> round;
    btTransform roundPose;
    btVector3 boxHalf;
    btTransform boxPose;
};
using Draw = std::function<Sample(Round, std::mt19937&)>;

btQuaternion randomTurn(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), angle(-3.14f, 3.14f);
    btVector3 axis(unit(random), unit(random), unit(random));
    if (axis.fuzzyZero()) axis = kUp;
    return btQuaternion(axis.normalized(), angle(random));
}

// Two thousand pairs of each round shape drawn by `draw`, held against Bullet's pair test: the two
// agree, in either order of the shapes, on every pair that is clearly apart or clearly overlapping.
// Bullet rounds the shapes' edges and corners by their collision margin (at most 0.04 m), so pairs
// closer than that to touching may fairly go either way.
void expectAgreement(const Draw& draw, unsigned seed, int atLeastEach) {
    constexpr btScalar kGrazing = 0.05f;
    std::mt19937 random(seed);
    BulletPairTest bullet;
    for (const Round kind : {Round::Sphere, Round::Capsule, Round::Cylinder}) {
        int overlapping = 0, apart = 0;
        for (int i = 0; i < 2000; ++i) {
            Sample s = draw(kind, random);
            btBoxShape box(s.boxHalf);
            const btScalar distance = bulletDistance(*s.round, s.roundPose, box, s.boxPose);
            if (std::abs(distance) < kGrazing) continue;
            const bool expected = bullet.overlap(*s.round, s.roundPose, box, s.boxPose);
            ASSERT_EQ(engine::shapesOverlap(*s.round, s.roundPose, box, s.boxPose), expected)
                << "shape " << static_cast<int>(kind) << ", pair " << i << ", Bullet's distance " << distance;
            ASSERT_EQ(engine::shapesOverlap(box, s.boxPose, *s.round, s.roundPose), expected) << "the order of the shapes matters";
            ++(expected ? overlapping : apart);
        }
        EXPECT_GT(overlapping, atLeastEach) << "shape " << static_cast<int>(kind);
        EXPECT_GT(apart, atLeastEach) << "shape " << static_cast<int>(kind);
    }
}

// Random sizes, turns and places.
TEST(ShapeOverlapAgainstBulletTest, RandomPairsAgreeWithBulletsPairTest) {
    expectAgreement(
        [](Round kind, std::mt19937& random) {
            std::uniform_real_distribution<float> size(0.1f, 1.5f), place(-2.0f, 2.0f);
            const auto at = [&] { return btVector3(place(random), place(random), place(random)); };
            Sample s;
            s.round = makeRound(kind, size(random), size(random));
            s.roundPose = btTransform(randomTurn(random), at());
            s.boxHalf = btVector3(size(random), size(random), size(random));
            s.boxPose = btTransform(randomTurn(random), at());
            return s;
        },
        23, 300);
}

// Close pairs, where the exact tests differ from a bounds check: each shape placed just off a turned
// box's faces, edges and corners, turned at random.
TEST(ShapeOverlapAgainstBulletTest, PairsCloseToTheBoxAgree) {
    expectAgreement(
        [](Round kind, std::mt19937& random) {
            std::uniform_real_distribution<float> unit(-1.0f, 1.0f), reach(0.2f, 1.4f);
            Sample s;
            s.round = makeRound(kind, 0.2f + 0.3f * std::abs(unit(random)), 0.1f + 0.5f * std::abs(unit(random)));
            s.boxHalf = btVector3(0.5f, 0.3f, 0.8f);
            s.boxPose = btTransform(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.4f), btVector3(0.1f, -0.2f, 0.3f));
            btVector3 direction(unit(random), unit(random), unit(random));
            if (direction.fuzzyZero()) direction = kUp;
            s.roundPose = btTransform(randomTurn(random), s.boxPose.getOrigin() + direction.normalized() * reach(random));
            return s;
        },
        29, 100);
}

}  // namespace shape_overlap_test
