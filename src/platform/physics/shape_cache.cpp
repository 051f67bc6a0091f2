/*
 * Builds Bullet shapes from a kind, a size and an axis, and shares one among equal descriptions.
 * The cache holds weak pointers and the callers own the shapes, so a shape dies with its last
 * holder. Because shapes are shared, altering one after it is built would alter it for every
 * holder.
 */
#include "shape_cache.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

// Bullet keeps its margin inside boxes and cylinders; a thin shape needs a thinner margin.
template <class Shape>
Shape* withMargin(Shape* shape, float smallestHalfExtent) {
    // A half extent of 0.05 gives a margin of 0.0125; from 0.16 upwards the default 0.04 applies.
    shape->setMargin(std::min(kDefaultMargin, 0.25f * smallestHalfExtent));
    return shape;
}

btCollisionShape* makeShape(const ShapeDesc& d) {
    switch (d.kind) {
    case ShapeDesc::Kind::Box: {
        const btVector3 half(std::max(d.size.x, kMinExtent) * 0.5f, std::max(d.size.y, kMinExtent) * 0.5f,
                             std::max(d.size.z, kMinExtent) * 0.5f);
        return withMargin(new btBoxShape(half), std::min({half.x(), half.y(), half.z()}));
    }
    case ShapeDesc::Kind::Sphere: return new btSphereShape(std::max(d.size.x, kMinExtent));
    case ShapeDesc::Kind::Capsule: {
        const float radius = std::max(d.size.x, kMinExtent);
        // Height includes both caps: height 2 with radius 0.5 leaves 1 between the centres, while
        // height 0.6 leaves 0, a plain sphere.
        const float between = std::max(d.size.y - 2.0f * radius, 0.0f);  // distance between the cap centres
        if (d.axis == 0) return new btCapsuleShapeX(radius, between);
        if (d.axis == 2) return new btCapsuleShapeZ(radius, between);
        return new btCapsuleShape(radius, between);
    }
    case ShapeDesc::Kind::Cylinder: {
        const float radius = std::max(d.size.x, kMinExtent);
        const float half = std::max(d.size.y, kMinExtent) * 0.5f;
        const float smallest = std::min(radius, half);
        if (d.axis == 0) return withMargin(new btCylinderShapeX(btVector3(half, radius, radius)), smallest);
        if (d.axis == 2) return withMargin(new btCylinderShapeZ(btVector3(radius, radius, half)), smallest);
        return withMargin(new btCylinderShape(btVector3(radius, half, radius)), smallest);
    }
    }
    return new btSphereShape(kMinExtent);
}

}  // namespace

std::shared_ptr<btCollisionShape> ShapeCache::get(const ShapeDesc& desc) {
    const Key key{static_cast<int>(desc.kind), desc.axis, desc.size.x, desc.size.y, desc.size.z};
    auto& slot = mShapes[key];
    // Fails for a new key and for a shape whose last holder has gone; both cases build anew into
    // the same slot.
    if (auto shape = slot.lock()) return shape;
    std::shared_ptr<btCollisionShape> shape(makeShape(desc));
    slot = shape;
    return shape;
}

}  // namespace engine
