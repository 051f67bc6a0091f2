#pragma once
// Trigger queries ask only whether two shapes share volume, never where or how deep they meet. For a
// box against a box, a sphere, a capsule or a cylinder (every pair a machine and a field cell, gate
// or zone make) an exact test answers that for a fraction of the cost of Bullet's general pair test.
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

class btCollisionShape;

namespace engine {

// Whether the pair has an exact test: a box against a box, a sphere, a capsule or a cylinder.
bool hasExactOverlap(const btCollisionShape& a, const btCollisionShape& b);
// For such a pair: whether the shapes share volume (shapes that only touch do not).
bool shapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB);

// The shape types paired with a box by the exact tests, the box included.
inline constexpr int kExactOverlapShapes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                              CYLINDER_SHAPE_PROXYTYPE};

// The closest-points algorithm of the trigger world for the pairs with an exact test: one contact
// point with a negative distance when the shapes overlap, none otherwise.
class OverlapAlgorithm : public btCollisionAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        // A query's result asks its manifold which object is which; this one is shared by every
        // query (they run one at a time) and never holds a point.
        btPersistentManifold pairing;
    };

    OverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btPersistentManifold& pairing)
        : btCollisionAlgorithm(info), mPairing(pairing) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

private:
    btPersistentManifold& mPairing;
};

}  // namespace engine
