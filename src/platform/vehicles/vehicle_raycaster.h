#pragma once
// The wheels' suspension rays: the nearest solid collider below each wheel, never the vehicle's own
// chassis (Bullet's default caster would hit the chassis the rays start in). Triggers live outside
// the dynamics world, so the rays never see them.
//
// A vehicle casts one ray a wheel every step, all near its chassis, and nothing moves between them:
// the first ray of a step asks the broadphase once for every collider near the chassis, and each of
// the step's rays tests those whose broadphase leaf it meets, as Bullet's own walk would (the same
// hits, ties included). A ray that reaches past them asks the broadphase itself.
#include <cstdint>
#include <functional>
#include <vector>

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btDynamicsWorld;

namespace engine {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    // `step` tells which physics step it is; the colliders gathered for one step serve only it.
    VehicleRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis, std::function<std::uint64_t()> step)
        : mWorld(world), mChassis(chassis), mStep(std::move(step)) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    // Whether this step's colliders near the chassis cover the ray's bounds, gathering them first
    // when the step is a new one.
    bool nearbyCover(const btVector3& rayMin, const btVector3& rayMax, const btVector3& from, const btVector3& to);

    btDynamicsWorld& mWorld;
    const btCollisionObject& mChassis;
    std::function<std::uint64_t()> mStep;
    std::vector<btCollisionObject*> mNearby;  // what the rays may hit, in the broadphase's order
    btVector3 mNearbyMin, mNearbyMax;         // the bounds they were gathered for
    std::uint64_t mNearbyStep = 0;
    bool mHasNearby = false;
};

}  // namespace engine
