/*
 * Finds what a wheel's suspension ray hits first, leaving out the vehicle's own chassis. castRay
 * has the broadphase offer candidates to WheelRayWalk, which tests boxes with rayAgainstBox and
 * the rest with Bullet's narrow phase. Both report into one WheelRay, whose closest fraction so
 * far is read back to discard farther hits.
 */
#include "vehicle_raycaster.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), mChassis(chassis) {}
    // Objects without contact response, such as triggers, must not carry a wheel. Bullet's own
    // group and mask filter still applies last.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &mChassis && object->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& mChassis;
};

// A ray against a box, in the box's own frame (the slab test): exact, where Bullet's general convex
// cast iterates towards the surface. Returns false for a miss, or when the ray starts inside the
// box, which the general test then answers as before.
bool rayAgainstBox(const btVector3& from, const btVector3& to, const btCollisionObject& object, const btBoxShape& box, btScalar& fraction,
                   btVector3& normal) {
    const btTransform& pose = object.getWorldTransform();
    // In the box's frame its faces line up with the axes. The pose does not scale, so fractions
    // along the ray stay valid in the world.
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0;
    // Starting at 1 also rejects a box that lies beyond the ray's end.
    btScalar leave = 1;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by zero; it can only hit if it runs
        // between them.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i];
        btScalar t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The last face plane crossed on the way in is the one hit. From y = 1 to y = -1 against a
        // half height of 0.2, the crossings are 0.6 and 0.4, swapped to enter at 0.4.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (enterAxis < 0) return false;  // starts inside (or on) the box
    btVector3 local(0, 0, 0);
    // The normal points against the ray, so a ray going down gets the upward one.
    local[enterAxis] = d[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// Walks the broadphase's candidates along the ray as Bullet's own ray test does, answering boxes
// with the slab test and every other shape with Bullet's narrow phase.
struct WheelRayWalk : btBroadphaseRayCallback {
    WheelRayWalk(const btVector3& from, const btVector3& to, WheelRay& ray) : mFrom(from), mTo(to), mRay(ray) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            // The large value stands in for dividing by zero on an axis the ray does not move
            // along.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
        }
        // A unit direction times the whole vector is the ray's length: (3, 4, 0) gives 5.
        m_lambda_max = direction.dot(to - from);
        mFromPose.setIdentity();
        mFromPose.setOrigin(from);
        mToPose.setIdentity();
        mToPose.setOrigin(to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at fraction 0.
        if (mRay.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!mRay.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        btScalar fraction = 1;
        btVector3 normal;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
            rayAgainstBox(mFrom, mTo, *object, *static_cast<const btBoxShape*>(shape), fraction, normal)) {
            // Bullet's closest-hit callback overwrites its result without comparing, so this test
            // must come first.
            if (fraction < mRay.m_closestHitFraction) {
                btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
                // True says the normal is already in world space.
                mRay.addSingleResult(hit, true);
            }
            return true;
        }
        // Boxes the slab test did not answer come here too, along with compound shapes that
        // contain boxes.
        btCollisionWorld::rayTestSingle(mFromPose, mToPose, object, shape, object->getWorldTransform(), mRay);
        return true;
    }

    btVector3 mFrom;
    btVector3 mTo;
    btTransform mFromPose;
    btTransform mToPose;
    WheelRay& mRay;
};

}  // namespace

// Returns null when nothing is hit, which Bullet's vehicle takes as a wheel in the air. Otherwise
// the pointer marks a hit, and the fraction gives the distance as a share of the ray's length.
void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, mChassis);
    WheelRayWalk walk(from, to, ray);
    mWorld.getBroadphase()->rayTest(from, to, walk);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
