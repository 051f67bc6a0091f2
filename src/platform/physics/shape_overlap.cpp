/*
 * Answers whether two Bullet shapes, at least one of them a box, share volume, using the
 * closed-form box tests in place of Bullet's general pair query. hasExactOverlap says which pairs
 * qualify; shapesOverlap then puts the box in second place and switches on the other shape's type.
 * OverlapAlgorithm wraps the same test as a Bullet collision algorithm and reports an overlap as
 * one token contact. Neither shapesOverlap nor processCollision checks the pair, so it has to
 * qualify beforehand.
 */
#include "shape_overlap.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "box_overlap.h"
#include "round_overlap.h"

namespace engine {

namespace {

bool isBox(const btCollisionShape& shape) { return shape.getShapeType() == BOX_SHAPE_PROXYTYPE; }

bool hasBoxTest(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE ||
           type == CYLINDER_SHAPE_PROXYTYPE;
}

// `shape` is one of the shapes hasBoxTest accepts.
bool againstBox(const btCollisionShape& shape, const btTransform& pose, const btBoxShape& box, const btTransform& boxPose) {
    // The extents with margin are the box's full size; those without it would shrink the box on
    // every side.
    const btVector3 half = box.getHalfExtentsWithMargin();
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: return boxesOverlap(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose, half, boxPose);
    case SPHERE_SHAPE_PROXYTYPE:
        return sphereBoxOverlap(pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius(), half, boxPose);
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        // Bullet's half height leaves out the round caps: with radius 0.5 and half height 1 the
        // segment runs from -1 to 1 and the capsule reaches 1.5.
        const btVector3 reach = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        return capsuleBoxOverlap(pose.getOrigin() - reach, pose.getOrigin() + reach, capsule.getRadius(), half, boxPose);
    }
    // Every type not named above is cast to a cylinder, so a shape added to hasBoxTest needs its
    // own case here.
    default: {
        const auto& cylinder = static_cast<const btCylinderShape&>(shape);
        const int axis = cylinder.getUpAxis();
        return cylinderBoxOverlap(pose.getOrigin(), pose.getBasis().getColumn(axis), cylinder.getRadius(),
                                  cylinder.getHalfExtentsWithMargin()[axis], half, boxPose);
    }
    }
}

}  // namespace

// Order does not matter, but one shape must be a box: sphere and box qualify, two spheres do not.
bool hasExactOverlap(const btCollisionShape& a, const btCollisionShape& b) {
    return (isBox(a) && hasBoxTest(b)) || (isBox(b) && hasBoxTest(a));
}

bool shapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB) {
    if (isBox(b)) return againstBox(a, poseA, static_cast<const btBoxShape&>(b), poseB);
    return againstBox(b, poseB, static_cast<const btBoxShape&>(a), poseA);
}

btCollisionAlgorithm* OverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                             const btCollisionObjectWrapper*,
                                                                             const btCollisionObjectWrapper*) {
    // The memory belongs to the dispatcher, hence placement new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(OverlapAlgorithm));
    return new (memory) OverlapAlgorithm(info, pairing);
}

void OverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo&, btManifoldResult* result) {
    const btTransform& pose0 = body0->getWorldTransform();
    const btTransform& pose1 = body1->getWorldTransform();
    if (!shapesOverlap(*body0->getCollisionShape(), pose0, *body1->getCollisionShape(), pose1)) return;
    // Bullet's addContactPoint compares the manifold's first body with its own to detect a swapped
    // pair, so the bodies are set first.
    mPairing.setBodies(body0->getCollisionObject(), body1->getCollisionObject());
    result->setPersistentManifold(&mPairing);
    // Where and how deep do not matter to a trigger; only that the distance is below zero.
    const btVector3 apart = pose0.getOrigin() - pose1.getOrigin();
    // Coinciding origins give no direction to normalize, so the y axis stands in.
    const btVector3 normal = apart.fuzzyZero() ? btVector3(0, 1, 0) : apart.normalized();
    result->addContactPoint(normal, pose1.getOrigin(), btScalar(-1e-3));
}

}  // namespace engine
