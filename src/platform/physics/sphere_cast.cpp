/*
 * Moves a sphere in a straight line through the dynamics world and returns the nearest hit the
 * caller accepts. For each candidate Bullet first asks needsCollision, which filters cheaply by
 * owner and group, then reports contacts to addSingleResult, which finds the collider or body
 * behind the object and consults accept. The closest fraction they share shortens the search as
 * hits are taken.
 */
#include "sphere_cast.h"

#include <btBulletDynamicsCommon.h>

#include "bullet_convert.h"
#include "native.h"
#include "physics_world.h"

namespace engine {

namespace {

struct SphereSweep : btCollisionWorld::ConvexResultCallback {
    SphereSweep(const std::function<bool(const SphereCastHit&)>& accept, SweepTargets targets) : mAccept(accept), mTargets(targets) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Camera-only scenery pairs with nothing by its mask; the scenery sweep asks for it by name.
        if (proxy->m_collisionFilterGroup & kGroupCameraObstacle) return mTargets == SweepTargets::SceneryOnly;
        if (mTargets == SweepTargets::SceneryOnly && object->getUserIndex() != kOwnerCollider) return false;
        return object->hasContactResponse() && ConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = object->getWorldTransform().getBasis() * normal;
        SphereCastHit hit;
        hit.fraction = static_cast<float>(result.m_hitFraction);
        // Despite its name, Bullet gives this point in world space for convex sweeps.
        hit.point = toGlm(result.m_hitPointLocal);
        hit.normal = toGlm(normal.safeNormalize());
        if (object->getUserIndex() == kOwnerCollider) {
            hit.collider = static_cast<Collider*>(object->getUserPointer());
        } else if (object->getUserIndex() == kOwnerBody) {
            hit.body = static_cast<Rigidbody*>(object->getUserPointer());
            // For a compound shape Bullet passes the child's index in m_triangleIndex, and it is
            // used here as an index into solids. If it is absent or out of range, the hit still
            // names the body but no collider.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            const auto& solids = hit.body->native().solids;
            if (child >= 0 && child < static_cast<int>(solids.size())) hit.collider = solids[static_cast<std::size_t>(child)];
        }
        // Returning the old fraction keeps the search as long as before. If a hit at 0.3 is
        // refused, one at 0.7 can still be found; had it been accepted, 0.7 would be cut off.
        if (mAccept && !mAccept(hit)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        mHit = hit;
        return result.m_hitFraction;
    }

    // Held by reference, so the function must outlive the sweep.
    const std::function<bool(const SphereCastHit&)>& mAccept;
    SweepTargets mTargets;
    std::optional<SphereCastHit> mHit;
};

}  // namespace

std::optional<SphereCastHit> sphereCast(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, float radius,
                                        const std::function<bool(const SphereCastHit&)>& accept, SweepTargets targets) {
    // A sweep without length has no direction, so nothing is reported even if the sphere already
    // touches something.
    if (radius <= 0.0f || from == to) return std::nullopt;
    btSphereShape sphere(radius);
    btTransform start = btTransform::getIdentity();
    btTransform end = btTransform::getIdentity();
    start.setOrigin(toBt(from));
    end.setOrigin(toBt(to));
    SphereSweep sweep(accept, targets);
    world.dynamicsWorld().convexSweepTest(&sphere, start, end, sweep);
    return sweep.mHit;
}

}  // namespace engine
