#pragma once
namespace engine {
class Registry;
// Rigidbody and the colliders, with their editor-set fields.
void registerPhysicsComponents(Registry& registry);
}  // namespace engine
