#pragma once
// Bullet shapes shared between colliders of the same kind and size: a field of identical cells uses
// one box shape. Shapes live while a collider holds them.
#include <map>
#include <memory>
#include <tuple>

#include "collider.h"

class btCollisionShape;

namespace engine {

class ShapeCache {
public:
    std::shared_ptr<btCollisionShape> get(const ShapeDesc& desc);

private:
    using Key = std::tuple<int, int, float, float, float>;
    std::map<Key, std::weak_ptr<btCollisionShape>> mShapes;
};

}  // namespace engine
