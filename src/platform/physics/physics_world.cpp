#include "physics_world.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "box_overlap.h"
#include "bullet_convert.h"
#include "contact_tracker.h"
#include "native.h"
#include "physics_subtrees.h"
#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "shape_cache.h"
#include "shape_overlap.h"
#include "static_trigger_index.h"

namespace engine {

namespace {

// A solid contact point at most this far apart counts as touching (Bullet keeps resting bodies at
// about zero separation, and a point until it is a little apart).
constexpr float kTouchDistance = 0.01f;

btTransform poseOf(const Transform& t) { return toBt(t.position(), t.rotation()); }

// The collider's shape centre in the world.
btTransform worldPose(const Collider& c) {
    const Transform& t = c.transform();
    return toBt(t.transformPoint(c.center), t.rotation());
}

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar kEps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    for (int i = 0; i < 3; ++i) {
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > kEps * kEps) return false;
    }
    return true;
}

// Bullet damps as v *= (1 - d)^dt; the runtime's drag divides the velocity by (1 + drag × dt) per step.
btScalar dampingFor(float drag, float step) {
    if (drag <= 0.0f) return 0.0f;
    const double keep = 1.0 / (1.0 + static_cast<double>(drag) * step);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(keep, 1.0 / step), 0.0, 1.0));
}

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kOwnerBody) {
        const auto& solids = static_cast<Rigidbody*>(object->getUserPointer())->native().solids;
        if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[childIndex];
    }
    return nullptr;
}

std::size_t triggersOf(const Rigidbody& body) {
    std::size_t n = 0;
    for (const Collider* c : body.native().colliders) n += c->native().trigger ? 1 : 0;
    return n;
}

// A body's velocity before the step that made the contact; zero for a static collider.
btVector3 velocityOf(const btCollisionObject* object) {
    if (object->getUserIndex() != kOwnerBody) return btVector3(0, 0, 0);
    return static_cast<const Rigidbody*>(object->getUserPointer())->native().velocityBefore;
}

// What one collider of a rigid body overlaps in the trigger world: triggers for a solid collider,
// anything for a trigger; never a collider of the same body.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    Collider* self = nullptr;
    const btCollisionObject* selfObject = nullptr;
    ContactTracker* tracker = nullptr;
    Collider* lastOther = nullptr;
    btVector3 selfMin, selfMax;  // the query shape's own bounds, without the broadphase's slack
    btCollisionObject& standIn;  // a static trigger, for pairs that need Bullet's general query

    explicit OverlapQuery(btCollisionObject& standInObject) : standIn(standInObject) {}

    void begin(Collider& collider) {
        self = &collider;
        selfObject = collider.native().query.get();
        lastOther = nullptr;
        selfObject->getCollisionShape()->getAabb(selfObject->getWorldTransform(), selfMin, selfMax);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!self->native().trigger && !(proxy->m_collisionFilterGroup & kGroupTrigger)) return false;
        const auto* otherObject = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* other = colliderOf(otherObject, -1);
        if (!other || other == self || other->native().body == self->native().body) return false;
        // Bounds that only touch cannot hold an overlap; the broadphase lets them through with its
        // slack, and shapes side by side on a grid (a machine's flank on a row of cells) touch often.
        btVector3 otherMin, otherMax;
        otherObject->getCollisionShape()->getAabb(otherObject->getWorldTransform(), otherMin, otherMax);
        for (int axis = 0; axis < 3; ++axis) {
            if (otherMin[axis] >= selfMax[axis] || selfMin[axis] >= otherMax[axis]) return false;
        }
        return true;
    }

    // A static trigger of the index whose bounds overlap the query's. Pairs with an exact test take
    // it; any other pair Bullet's closest-point query, through a stand-in object.
    void testStatic(Collider& other, btCollisionWorld& world) {
        const ColliderNative& o = other.native();
        const btCollisionShape& selfShape = *selfObject->getCollisionShape();
        if (selfShape.getShapeType() == BOX_SHAPE_PROXYTYPE && o.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // The common pair, a machine's box on a field cell, without the dispatch below.
            if (boxesOverlap(static_cast<const btBoxShape&>(selfShape).getHalfExtentsWithMargin(), selfObject->getWorldTransform(),
                             static_cast<const btBoxShape&>(*o.shape).getHalfExtentsWithMargin(), unpack(o.pose))) {
                tracker->addTrigger(*self, other);
            }
            return;
        }
        if (hasExactOverlap(selfShape, *o.shape)) {
            if (shapesOverlap(selfShape, selfObject->getWorldTransform(), *o.shape, unpack(o.pose))) tracker->addTrigger(*self, other);
            return;
        }
        standIn.setCollisionShape(o.shape.get());
        standIn.setWorldTransform(unpack(o.pose));
        standIn.setUserPointer(&other);
        standIn.setUserIndex(kOwnerCollider);
        world.contactPairTest(const_cast<btCollisionObject*>(selfObject), &standIn, *this);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b, int,
                             int) override {
        if (cp.getDistance() >= 0) return 0;  // touching faces do not overlap
        const btCollisionObject* otherObject = a->getCollisionObject() == selfObject ? b->getCollisionObject() : a->getCollisionObject();
        Collider* other = colliderOf(otherObject, -1);
        if (other && other != lastOther) {
            tracker->addTrigger(*self, *other);
            lastOther = other;
        }
        return 0;
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log) : mLog(log) {
    // Bullet's default pools hold 4 096 contact manifolds and as many pair algorithms, some 4 MB that
    // are written through at start-up; a level uses a few dozen, and the dispatcher takes more from
    // the heap once a pool runs out.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    mConfig = std::make_unique<btDefaultCollisionConfiguration>(pools);
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfig.get());
    mBroadphase = std::make_unique<btDbvtBroadphase>();
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    mDynamics = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(), mConfig.get());
    mDynamics->setGravity(toBt(mGravity));
    // Static colliders only change when moved, and then update their own bounds.
    mDynamics->setForceUpdateAllAabbs(false);

    mQueryDispatcher = std::make_unique<btCollisionDispatcher>(mConfig.get());
    auto queryBroadphase = std::make_unique<btDbvtBroadphase>();
    queryBroadphase->m_deferedcollide = true;  // never stepped: no pair bookkeeping on insert
    mQueryBroadphase = std::move(queryBroadphase);
    mQueries = std::make_unique<btCollisionWorld>(mQueryDispatcher.get(), mQueryBroadphase.get(), mConfig.get());
    // Trigger queries between a box and a box, sphere, capsule or cylinder (machines, rotors and field
    // cells) use exact overlap tests, not the general GJK/EPA solver Bullet's closest-point queries
    // pick by default.
    mOverlaps = std::make_unique<OverlapAlgorithm::CreateFunc>();
    for (const int shape : kExactOverlapShapes) {
        mQueryDispatcher->registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, shape, mOverlaps.get());
        mQueryDispatcher->registerClosestPointsCreateFunc(shape, BOX_SHAPE_PROXYTYPE, mOverlaps.get());
    }

    mStandIn = std::make_unique<btCollisionObject>();
    mShapes = std::make_unique<ShapeCache>();
    mStaticTriggers = std::make_unique<StaticTriggerIndex>();
    mContacts = std::make_unique<ContactTracker>();
}

PhysicsWorld::~PhysicsWorld() {
    // The runtime (and so every scene) goes first; anything left is only taken out of the worlds.
    for (Rigidbody* body : mBodies) {
        removeBodyFromWorld(*body);
        body->native().world = nullptr;
    }
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    mGravity = gravity;
    mDynamics->setGravity(toBt(gravity));
    for (Rigidbody* body : mBodies) body->native().appliedGravity = -1;
}

// ---- Colliders ----

void PhysicsWorld::addCollider(Collider& collider) {
    ColliderNative& n = collider.native();
    if (n.registered()) return;
    if (n.id == 0) n.id = mNextColliderId++;
    n.world = this;
    ++mColliderCount;
    markPhysicsOwner(collider.gameObject());
    n.trigger = collider.isTrigger;
    n.cameraOnly = collider.cameraOnly;
    n.scale = collider.transform().lossyScale();
    n.shape = mShapes->get(collider.shape(n.scale));
    attach(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    ColliderNative& n = collider.native();
    if (!n.registered()) return;
    mContacts->forget(collider);
    detach(collider);
    if (n.pending) {
        std::erase(mPending, &collider);
        n.pending = false;
    }
    n.query.reset();
    n.shape.reset();
    n.world = nullptr;
    --mColliderCount;
}

void PhysicsWorld::refreshCollider(Collider& collider) {
    ColliderNative& n = collider.native();
    if (!n.registered()) return;
    // Pairs are kept: a collider that still overlaps after the change stays in contact.
    detach(collider);
    n.trigger = collider.isTrigger;
    n.cameraOnly = collider.cameraOnly;
    n.scale = collider.transform().lossyScale();
    n.shape = mShapes->get(collider.shape(n.scale));
    attach(collider);
}

Rigidbody* PhysicsWorld::nearestBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->native().world == this) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::attach(Collider& collider) {
    ColliderNative& n = collider.native();
    n.body = nearestBody(collider);
    n.placed = true;
    if (n.cameraOnly) {
        placeCameraObstacle(collider);
        return;
    }
    if (!n.body && n.trigger) {
        // Static triggers are only ever found by queries: an entry in the index is all they need.
        n.query.reset();
        const btTransform pose = worldPose(collider);
        n.pose = pack(pose);
        btVector3 min, max;
        n.shape->getAabb(pose, min, max);
        mStaticTriggers->add(collider, min, max);
        return;
    }
    if (!n.query) {
        n.query = std::make_unique<btCollisionObject>();
        n.query->setUserPointer(&collider);
        n.query->setUserIndex(kOwnerCollider);
    }
    n.query->setCollisionShape(n.shape.get());
    n.query->setWorldTransform(worldPose(collider));
    queueInsert(collider);
    if (n.body) {
        BodyNative& b = n.body->native();
        b.colliders.push_back(&collider);
        b.shapeDirty = true;
        return;
    }
    if (n.trigger) return;
    n.solid = std::make_unique<btCollisionObject>();
    n.solid->setCollisionShape(n.shape.get());
    n.solid->setWorldTransform(n.query->getWorldTransform());
    n.solid->setUserPointer(&collider);
    n.solid->setUserIndex(kOwnerCollider);
    n.solid->setCollisionFlags(n.solid->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Asleep, the step's bounds pass skips it (a move updates its bounds itself); a static object is
    // never woken by the bodies that touch it, and a pair with one awake body still collides.
    n.solid->forceActivationState(ISLAND_SLEEPING);
    mDynamics->addCollisionObject(n.solid.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

// A camera-only collider is one static object in the dynamics world that nothing pairs with; it
// has no query object, so triggers never see it, and it never joins a body's compound.
void PhysicsWorld::placeCameraObstacle(Collider& collider) {
    ColliderNative& n = collider.native();
    if (n.body) {
        mLog.error("physics: the camera-only collider on '" + collider.gameObject().name() +
                   "' sits under a rigid body and is left out (camera obstacles are static scenery)");
        return;
    }
    n.solid = std::make_unique<btCollisionObject>();
    n.solid->setCollisionShape(n.shape.get());
    n.solid->setWorldTransform(worldPose(collider));
    n.solid->setUserPointer(&collider);
    n.solid->setUserIndex(kOwnerCollider);
    n.solid->setCollisionFlags(n.solid->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    n.solid->forceActivationState(ISLAND_SLEEPING);
    mDynamics->addCollisionObject(n.solid.get(), kGroupCameraObstacle, 0);
}

void PhysicsWorld::detach(Collider& collider) {
    ColliderNative& n = collider.native();
    if (!n.placed) return;
    n.placed = false;
    if (n.cameraOnly) {
        if (n.solid) mDynamics->removeCollisionObject(n.solid.get());
        n.solid.reset();
        n.body = nullptr;
        return;
    }
    if (n.indexSlot >= 0) {
        mStaticTriggers->remove(collider);
    } else if (n.insertSlot >= 0) {
        mInserts[n.insertSlot] = nullptr;
        n.insertSlot = -1;
    } else {
        mQueries->removeCollisionObject(n.query.get());
    }
    if (n.solid) {
        mDynamics->removeCollisionObject(n.solid.get());
        n.solid.reset();
    }
    if (n.body) {
        BodyNative& b = n.body->native();
        std::erase(b.colliders, &collider);
        // The compound keeps its child until the body is rebuilt before the next step; nothing may
        // find this collider through it meanwhile.
        if (n.childIndex >= 0 && n.childIndex < static_cast<int>(b.solids.size())) b.solids[n.childIndex] = nullptr;
        b.shapeDirty = true;
        n.body = nullptr;
        n.childIndex = -1;
    }
}

void PhysicsWorld::queueInsert(Collider& collider) {
    collider.native().insertSlot = static_cast<int>(mInserts.size());
    mInserts.push_back(&collider);
}

void PhysicsWorld::commitInserts() {
    std::erase(mInserts, nullptr);
    // A fixed scramble (Fisher-Yates on xorshift), so runs stay alike; the order only shapes the tree.
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    for (std::size_t i = mInserts.size(); i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::swap(mInserts[i - 1], mInserts[state % i]);
    }
    for (Collider* c : mInserts) {
        ColliderNative& n = c->native();
        n.insertSlot = -1;
        mQueries->addCollisionObject(n.query.get(), n.trigger ? kGroupTrigger : kGroupSolid, 0);
    }
    mInserts.clear();
    mStaticTriggers->maintain();
}

void PhysicsWorld::markSubtreePending(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (collider && collider->native().registered() && !collider->native().pending) {
                collider->native().pending = true;
                mPending.push_back(collider);
            }
        }
        for (Transform* child : o->transform().children()) stack.push_back(&child->object());
    }
}

void PhysicsWorld::resolvePending() {
    for (Collider* c : mPending) {
        ColliderNative& n = c->native();
        n.pending = false;
        if (!n.registered()) continue;
        if (n.placed && nearestBody(*c) == n.body) continue;
        detach(*c);
        attach(*c);
    }
    mPending.clear();
}

// ---- Bodies ----

void PhysicsWorld::addBody(Rigidbody& body) {
    BodyNative& b = body.native();
    if (b.world) return;
    b.world = this;
    b.shapeDirty = true;
    b.appliedMass = -1.0f;
    mBodies.push_back(&body);
    markPhysicsOwner(body.gameObject());
    // Colliders at and below the body now move with it.
    markSubtreePending(body.gameObject());
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    BodyNative& b = body.native();
    if (!b.world) return;
    removeBodyFromWorld(body);
    b.world = nullptr;
    std::erase(mBodies, &body);
    // Its colliders wait, out of the worlds, to be attached to an outer body or to become static.
    const std::vector<Collider*> colliders = b.colliders;
    for (Collider* c : colliders) {
        detach(*c);
        if (!c->native().pending) {
            c->native().pending = true;
            mPending.push_back(c);
        }
    }
    b.colliders.clear();
    b.solids.clear();
    b.childShapes.clear();
    b.shapeDirty = true;
}

void PhysicsWorld::addAction(Rigidbody& body, btActionInterface& action) {
    BodyNative& b = body.native();
    if (std::find(b.actions.begin(), b.actions.end(), &action) != b.actions.end()) return;
    b.actions.push_back(&action);
    if (b.inWorld) mDynamics->addAction(&action);
}

void PhysicsWorld::removeAction(Rigidbody& body, btActionInterface& action) {
    BodyNative& b = body.native();
    const auto it = std::find(b.actions.begin(), b.actions.end(), &action);
    if (it == b.actions.end()) return;
    b.actions.erase(it);
    if (b.inWorld) mDynamics->removeAction(&action);
}

void PhysicsWorld::addBodyToWorld(Rigidbody& body) {
    BodyNative& b = body.native();
    const btTransform pose = poseOf(body.transform());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->clearForces();
    mDynamics->addRigidBody(b.body.get());
    b.inWorld = true;
    for (btActionInterface* action : b.actions) mDynamics->addAction(action);
    b.body->activate(true);
}

void PhysicsWorld::removeBodyFromWorld(Rigidbody& body) {
    BodyNative& b = body.native();
    if (!b.inWorld) return;
    for (btActionInterface* action : b.actions) mDynamics->removeAction(action);
    mDynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::rebuildShape(Rigidbody& body) {
    BodyNative& b = body.native();
    removeBodyFromWorld(body);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
    std::vector<Collider*> solids;
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    const btTransform toBody = poseOf(body.transform()).inverse();
    for (Collider* c : b.colliders) {
        ColliderNative& n = c->native();
        const btTransform pose = toBody * worldPose(*c);
        n.pose = pack(pose);
        n.childIndex = -1;
        if (n.trigger) continue;
        n.childIndex = static_cast<int>(solids.size());
        compound->addChildShape(pose, n.shape.get());
        solids.push_back(c);
        shapes.push_back(n.shape);
    }
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    b.solids = std::move(solids);
    b.childShapes = std::move(shapes);
    b.shapeDirty = false;
    b.appliedMass = -1.0f;  // the inertia follows the shape
}

void PhysicsWorld::applySettings(Rigidbody& body) {
    BodyNative& b = body.native();
    btRigidBody& rb = *b.body;
    const int kinematic = body.isKinematic ? 1 : 0;
    if (kinematic != b.appliedKinematic) {
        // The broadphase group differs between moving and kinematic bodies: leave and join again.
        removeBodyFromWorld(body);
        if (kinematic) {
            rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
        b.appliedKinematic = kinematic;
        b.appliedMass = -1.0f;
        b.appliedGravity = -1;
    }
    if (body.mass != b.appliedMass) {
        const float mass = std::max(body.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        // A body without solid colliders turns like a 1 m cube.
        if (inertia.x() <= 0 || inertia.y() <= 0 || inertia.z() <= 0) inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        b.localInertia = inertia;
        if (kinematic) {
            rb.setMassProps(0, btVector3(0, 0, 0));
        } else {
            rb.setMassProps(mass, inertia);
        }
        rb.updateInertiaTensor();
        b.appliedMass = body.mass;
    }
    if (body.drag != b.appliedDrag || body.angularDrag != b.appliedAngularDrag) {
        rb.setDamping(dampingFor(body.drag, 0.02f), dampingFor(body.angularDrag, 0.02f));
        b.appliedDrag = body.drag;
        b.appliedAngularDrag = body.angularDrag;
    }
    const int gravity = body.useGravity ? 1 : 0;
    if (gravity != b.appliedGravity) {
        if (gravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(toBt(mGravity));
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        b.appliedGravity = gravity;
    }
    if (body.constraints != b.appliedConstraints) body.setConstraints(body.constraints);
}

void PhysicsWorld::pollAttached(Rigidbody& body) {
    BodyNative& b = body.native();
    const btTransform toBody = poseOf(body.transform()).inverse();
    bool moved = false;
    for (Collider* c : b.colliders) {
        ColliderNative& n = c->native();
        if (c->transform().lossyScale() != n.scale) {
            // A new size needs a new shape; the body is rebuilt before the next step.
            n.scale = c->transform().lossyScale();
            n.shape = mShapes->get(c->shape(n.scale));
            n.query->setCollisionShape(n.shape.get());
            b.shapeDirty = true;
        }
        const btTransform local = toBody * worldPose(*c);
        if (nearlyEqual(local, unpack(n.pose))) continue;
        n.pose = pack(local);
        if (n.childIndex >= 0) {
            b.compound->updateChildTransform(n.childIndex, local, false);
            moved = true;
        }
    }
    if (moved) b.compound->recalculateLocalAabb();
}

void PhysicsWorld::syncBody(Rigidbody& body) {
    BodyNative& b = body.native();
    if (b.shapeDirty) rebuildShape(body);
    applySettings(body);
    if (!b.inWorld) addBodyToWorld(body);
    pollAttached(body);
    if (body.isKinematic) b.body->setWorldTransform(poseOf(body.transform()));
}

void PhysicsWorld::teleport(Rigidbody& body) {
    BodyNative& b = body.native();
    const btTransform pose = poseOf(body.transform());
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose here, so Bullet derives the velocity it pushes with.
    if (!body.isKinematic) b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    if (b.inWorld) mDynamics->updateSingleAabb(b.body.get());
}

void PhysicsWorld::placeStatic(Collider& collider) {
    ColliderNative& n = collider.native();
    if (collider.transform().lossyScale() != n.scale) {
        refreshCollider(collider);
        return;
    }
    const btTransform pose = worldPose(collider);
    if (n.indexSlot >= 0) {
        n.pose = pack(pose);
        btVector3 min, max;
        n.shape->getAabb(pose, min, max);
        mStaticTriggers->move(collider, min, max);
        return;
    }
    if (n.query) {
        n.query->setWorldTransform(pose);
        if (n.insertSlot < 0) mQueries->updateSingleAabb(n.query.get());
    }
    if (n.solid) {
        n.solid->setWorldTransform(pose);
        mDynamics->updateSingleAabb(n.solid.get());
    }
}

void PhysicsWorld::onTransformChanged(SceneObject& object) {
    if (mWritingBack || (mColliderCount == 0 && mBodies.empty())) return;
    followMovedSubtree(object);
}

// The object and everything below it moved: static colliders follow, bodies are teleported, and a
// collider that now sits under another body is attached again before the next step. Animated bones
// and props move every frame, so the walk allocates nothing and skips subtrees without physics.
void PhysicsWorld::followMovedSubtree(SceneObject& object) {
    if (!object.activeInHierarchy() || !hasPhysicsAtOrBelow(object)) return;
    bool owner = false;
    for (const auto& component : object.components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(component.get())) {
            if (body->native().world != this) continue;
            owner = true;
            teleport(*body);
            continue;
        }
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->native().world != this) continue;
        owner = true;
        ColliderNative& n = collider->native();
        if (n.pending) continue;
        if (nearestBody(*collider) != n.body) {
            n.pending = true;
            mPending.push_back(collider);
        } else if (!n.body && n.placed) {
            placeStatic(*collider);
        }
    }
    if (owner) markPhysicsOwner(object);  // a move may have been a new parent above it
    // Last child first, the order the colliders have always been queued in.
    const std::vector<Transform*>& children = object.transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) followMovedSubtree((*child)->object());
}

// ---- The step ----

void PhysicsWorld::stepPhysics(float step) {
    resolvePending();
    commitInserts();
    for (std::size_t i = 0; i < mBodies.size(); ++i) syncBody(*mBodies[i]);
    for (Rigidbody* body : mBodies) body->native().velocityBefore = body->native().body->getLinearVelocity();
    mDynamics->stepSimulation(step, 0, step);
    ++mStepCount;
    writeBack();
    const std::size_t bodyTriggers = countBodyTriggers();
    updateQueries(bodyTriggers);
    mContacts->beginStep();
    gatherTriggers(bodyTriggers);
    gatherCollisions();
}

void PhysicsWorld::dispatchContacts() { mContacts->dispatch(); }

void PhysicsWorld::writeBack() {
    mWritingBack = true;
    for (Rigidbody* body : mBodies) {
        BodyNative& b = body->native();
        if (body->isKinematic || !b.inWorld || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        body->transform().setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
    }
    mWritingBack = false;
}

std::size_t PhysicsWorld::countBodyTriggers() const {
    std::size_t n = 0;
    for (const Rigidbody* body : mBodies) n += triggersOf(*body);
    return n;
}

void PhysicsWorld::updateQueries(std::size_t bodyTriggers) {
    for (Rigidbody* body : mBodies) {
        // A body's colliders are found in the trigger world's broadphase only by other bodies'
        // colliders (a collider's own search starts from its pose, and passes over its own body):
        // by their triggers, and, when this body has a trigger, by their solid colliders too. A
        // helicopter alone over its field keeps its bounds there as they were.
        const std::size_t own = triggersOf(*body);
        const bool found = bodyTriggers > own || (own > 0 && mBodies.size() > 1);
        const btTransform& pose = body->native().body->getWorldTransform();
        for (Collider* c : body->native().colliders) {
            ColliderNative& n = c->native();
            // The pose is always needed: searches start from it.
            n.query->setWorldTransform(pose * unpack(n.pose));
            if (found) mQueries->updateSingleAabb(n.query.get());
        }
    }
}

void PhysicsWorld::gatherTriggers(std::size_t bodyTriggers) {
    // In the trigger world a solid collider can only find the triggers of other bodies (static
    // triggers sit in the index): where no other body has one, as on a flown level, it does not ask.
    OverlapQuery query(*mStandIn);
    query.tracker = mContacts.get();
    for (Rigidbody* body : mBodies) {
        const bool othersHaveTriggers = bodyTriggers > triggersOf(*body);
        for (Collider* c : body->native().colliders) {
            query.begin(*c);
            if (c->native().trigger || othersHaveTriggers) mQueries->contactTest(c->native().query.get(), query);
            mStaticTriggers->query(query.selfMin, query.selfMax, [&](Collider& other) { query.testStatic(other, *mQueries); });
        }
    }
}

void PhysicsWorld::gatherCollisions() {
    const int count = mDispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = mDispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance) continue;
            Collider* a = colliderOf(m->getBody0(), p.m_index0);
            Collider* b = colliderOf(m->getBody1(), p.m_index1);
            if (!a || !b || !a->native().registered() || !b->native().registered()) continue;
            mContacts->addContact(
                *a, *b, {toGlm(p.getPositionWorldOnA()), toGlm(p.getPositionWorldOnB()), toGlm(p.m_normalWorldOnB), p.getDistance()},
                toGlm(velocityOf(m->getBody0())), toGlm(velocityOf(m->getBody1())));
        }
    }
}

}  // namespace engine
