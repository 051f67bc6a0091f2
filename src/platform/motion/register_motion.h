#pragma once
namespace engine {
class Registry;
// The tween runner and the path-follow mover.
void registerMotionComponents(Registry& registry);
}  // namespace engine
