// The wheels' rays answer boxes with their own slab test and reuse a step's colliders near the
// chassis; each hit must match Bullet's general ray test: the same collider, the same point and
// normal, turned and scaled boxes included.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/vehicles/vehicle_raycaster.h"

namespace {

// A Bullet world that owns what is put in it. The world is declared after the parts it points to,
// so it is destroyed before them.
struct RaycasterWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Bullet keeps raw pointers to the shape and the object, so both are stored here for the life
    // of the world. The returned reference stays valid as more are added, since the vector moves
    // only the owning pointers.
    btCollisionObject& add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return *objects.back();
    }
    // The objects are destroyed before the world, being declared after it, so they are taken out
    // first or it would be left with dangling pointers.
    ~RaycasterWorld() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

btTransform poseAt(const btVector3& origin, const btQuaternion& turn = btQuaternion::getIdentity()) { return btTransform(turn, origin); }

// The caster's answer for a ray is Bullet's own ray test's, leaving out the chassis.
void expectBulletsHit(btDynamicsWorld& world, engine::VehicleRaycaster& caster, const btCollisionObject& chassis, const btVector3& from,
                      const btVector3& to) {
    struct NotChassis : btCollisionWorld::ClosestRayResultCallback {
        NotChassis(const btVector3& a, const btVector3& b, const btCollisionObject& skip) : ClosestRayResultCallback(a, b), skip(skip) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != &skip && ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject& skip;
    } expected(from, to, chassis);
    world.rayTest(from, to, expected);

    btVehicleRaycaster::btVehicleRaycasterResult got;
    const void* hit = caster.castRay(from, to, got);
    ASSERT_EQ(hit != nullptr, expected.hasHit());
    if (!hit) return;
    EXPECT_EQ(hit, expected.m_collisionObject);
    EXPECT_NEAR(got.m_distFraction, expected.m_closestHitFraction, 1e-3f);
    EXPECT_LT((got.m_hitPointInWorld - expected.m_hitPointWorld).length(), 1e-2f);
    EXPECT_GT(got.m_hitNormalInWorld.dot(expected.m_hitNormalWorld.normalized()), 0.999f);
}

struct RayCase {
    const char* what;
    btVector3 from;
    btVector3 to;
};

TEST(VehicleRaycaster, BoxHitsMatchBulletsOwnRayTest) {
    RaycasterWorld w;
    btCollisionObject& chassis = w.add(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2)), poseAt({0, 1.0f, 0}));
    w.add(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), poseAt({0, -0.5f, 0}));  // the ground
    w.add(std::make_unique<btBoxShape>(btVector3(1, 1, 1)),
          poseAt({6, 1, 0}, btQuaternion(btVector3(0, 1, 0), 0.6f) * btQuaternion(btVector3(1, 0, 0), 0.3f)));
    auto scaled = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    scaled->setLocalScaling({2, 0.25f, 3});
    w.add(std::move(scaled), poseAt({-8, 0.25f, 0}));
    w.add(std::make_unique<btSphereShape>(0.75f), poseAt({0, 0.5f, 8}));
    w.world.updateAabbs();

    std::uint64_t step = 0;
    engine::VehicleRaycaster caster(w.world, chassis, [&step] { return step; });
    const RayCase cases[] = {
        {"down through the chassis onto the ground", {0, 1.2f, 0}, {0, -1, 0}},
        {"onto the turned box's top", {6, 4, 0}, {6, -1, 0}},
        {"slanting onto the turned box's side", {3, 1.2f, 0.3f}, {9, 0.8f, -0.2f}},
        {"onto the scaled box", {-9, 2, 1}, {-9, -1, 1}},
        {"onto a sphere (Bullet's own narrow phase)", {0.2f, 3, 8}, {0.2f, -1, 8}},
        {"starting inside the turned box", {6, 1, 0}, {6, -2, 0}},
        {"missing everything", {0, 5, 30}, {0, 2, 30}},
    };
    // Each ray once as the first of a step (near the chassis: against the colliders gathered around
    // it; farther: through the broadphase) and once more in the same step (the gathered colliders
    // again, or the broadphase again for a ray beyond them).
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        ++step;
        expectBulletsHit(w.world, caster, chassis, c.from, c.to);
        expectBulletsHit(w.world, caster, chassis, c.from, c.to);
    }
}

// The colliders near the chassis are gathered anew every step: one that arrived since the last
// step is seen under the wheels.
TEST(VehicleRaycaster, EachStepSeesWhatIsUnderTheWheelsNow) {
    RaycasterWorld w;
    btCollisionObject& chassis = w.add(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2)), poseAt({0, 1.0f, 0}));
    w.add(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), poseAt({0, -0.5f, 0}));
    w.world.updateAabbs();
    std::uint64_t step = 1;
    engine::VehicleRaycaster caster(w.world, chassis, [&step] { return step; });
    const btVector3 wheels[] = {{-1, 0.8f, 1.5f}, {1, 0.8f, 1.5f}, {-1, 0.8f, -1.5f}, {1, 0.8f, -1.5f}};
    for (const btVector3& wheel : wheels) expectBulletsHit(w.world, caster, chassis, wheel, wheel - btVector3(0, 1.2f, 0));

    btCollisionObject& plank = w.add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.1f, 0.5f)), poseAt({1, 0.1f, -1.5f}));
    w.world.updateAabbs();
    ++step;
    btVehicleRaycaster::btVehicleRaycasterResult got;
    EXPECT_EQ(caster.castRay(wheels[3], wheels[3] - btVector3(0, 1.2f, 0), got), &plank);
    for (const btVector3& wheel : wheels) expectBulletsHit(w.world, caster, chassis, wheel, wheel - btVector3(0, 1.2f, 0));

    // Moved under another wheel after the broadphase last saw it (a body integrated in this step):
    // Bullet's walk does not meet it there yet, and neither do the step's rays.
    plank.setWorldTransform(poseAt({-1, 0.1f, 1.5f}));
    ++step;
    for (const btVector3& wheel : wheels) expectBulletsHit(w.world, caster, chassis, wheel, wheel - btVector3(0, 1.2f, 0));
}

}  // namespace
