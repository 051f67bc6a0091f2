#pragma once
// Trigger queries between boxes ask only whether two boxes share volume, never where or how deep they
// meet: a separating-axis test answers that for a fraction of the full box-box contact solver's cost.
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

// Whether two boxes, given by half extents and world poses, overlap. Boxes whose faces, edges or
// corners only touch do not.
bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB);

// The closest-points algorithm for box pairs of the trigger world: one contact point with a negative
// distance when the boxes overlap, none otherwise.
class BoxOverlapAlgorithm : public btCollisionAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        // A query's result asks its manifold which object is which; this one is shared by every
        // query (they run one at a time) and never holds a point.
        btPersistentManifold pairing;
    };

    BoxOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btPersistentManifold& pairing)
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
