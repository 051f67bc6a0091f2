#include "vehicle_raycaster.h"

#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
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

// One collider against the ray: a box by the slab test, every other shape by Bullet's narrow phase.
void testCollider(const btVector3& from, const btVector3& to, btCollisionObject& object, WheelRay& ray) {
    if (ray.m_closestHitFraction == btScalar(0) || !ray.needsCollision(object.getBroadphaseHandle())) return;
    const btCollisionShape* shape = object.getCollisionShape();
    btScalar fraction = 1;
    btVector3 normal;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        rayAgainstBox(from, to, object, *static_cast<const btBoxShape*>(shape), fraction, normal)) {
        if (fraction < ray.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult hit(&object, nullptr, normal, fraction);
            ray.addSingleResult(hit, true);
        }
        return;
    }
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, &object, shape, object.getWorldTransform(), ray);
}

// Walks the broadphase's candidates along the ray as Bullet's own ray test does.
struct WheelRayWalk : btBroadphaseRayCallback {
    WheelRayWalk(const btVector3& from, const btVector3& to, WheelRay& ray) : mFrom(from), mTo(to), mRay(ray) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        testCollider(mFrom, mTo, *static_cast<btCollisionObject*>(proxy->m_clientObject), mRay);
        return mRay.m_closestHitFraction != btScalar(0);
    }

    btVector3 mFrom;
    btVector3 mTo;
    WheelRay& mRay;
};

// Gathers the colliders whose bounds meet a box that the rays may hit.
struct NearbyGather : btBroadphaseAabbCallback {
    NearbyGather(const WheelRay& filter, std::vector<btCollisionObject*>& out) : mFilter(filter), mOut(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (mFilter.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            mOut.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    const WheelRay& mFilter;
    std::vector<btCollisionObject*>& mOut;
};

bool contains(const btVector3& outerMin, const btVector3& outerMax, const btVector3& min, const btVector3& max) {
    return outerMin.x() <= min.x() && outerMin.y() <= min.y() && outerMin.z() <= min.z() && max.x() <= outerMax.x() &&
           max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

}  // namespace

bool VehicleRaycaster::nearbyCover(const btVector3& rayMin, const btVector3& rayMax, const btVector3& from, const btVector3& to) {
    const std::uint64_t step = mStep();
    if (mHasNearby && mNearbyStep == step) return contains(mNearbyMin, mNearbyMax, rayMin, rayMax);
    // The chassis's bounds grown by a ray's length hold every wheel's ray of a vehicle whose wheels
    // hang at or near its body.
    mChassis.getCollisionShape()->getAabb(mChassis.getWorldTransform(), mNearbyMin, mNearbyMax);
    const btScalar reach = (to - from).length() + btScalar(0.5);
    mNearbyMin -= btVector3(reach, reach, reach);
    mNearbyMax += btVector3(reach, reach, reach);
    mNearbyMin.setMin(rayMin);
    mNearbyMax.setMax(rayMax);
    mNearby.clear();
    const WheelRay filter(from, to, mChassis);
    NearbyGather gather(filter, mNearby);
    mWorld.getBroadphase()->aabbTest(mNearbyMin, mNearbyMax, gather);
    mNearbyStep = step;
    mHasNearby = true;
    return true;
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, mChassis);
    btVector3 rayMin = from, rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    WheelRayWalk walk(from, to, ray);
    if (nearbyCover(rayMin, rayMax, from, to)) {
        // Of the colliders near the chassis, those whose broadphase leaf the ray meets, by the test
        // Bullet's own walk makes: the same colliders in the same order, so a tie goes the same way.
        for (btCollisionObject* object : mNearby) {
            const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle())->leaf;
            const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
            btScalar enter = 1;
            if (btRayAabb2(from, walk.m_rayDirectionInverse, walk.m_signs, bounds, enter, 0, walk.m_lambda_max)) {
                walk.process(object->getBroadphaseHandle());
            }
        }
    } else {
        mWorld.getBroadphase()->rayTest(from, to, walk);
    }
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
