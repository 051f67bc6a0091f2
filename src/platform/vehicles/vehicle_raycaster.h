#pragma once
// The wheels' suspension rays: the nearest solid collider below each wheel, never the vehicle's own
// chassis (Bullet's default caster would hit the chassis the rays start in). Triggers live outside
// the dynamics world, so the rays never see them.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btDynamicsWorld;

namespace engine {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : mWorld(world), mChassis(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& mWorld;
    const btCollisionObject& mChassis;
};

}  // namespace engine
