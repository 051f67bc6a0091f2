#pragma once
// What a scene needs of the runtime that owns it: the runtime (to hand to components), its
// services, the registry, the scheduler and the game clock, and who hears of a transform set by game
// code. The runtime makes it, so scene/ needs nothing above it.
#include <functional>

namespace engine {

class GameTime;
class Registry;
class Runtime;
class Scheduler;
class SceneObject;
struct Services;

struct SceneContext {
    Runtime& runtime;
    Services& services;
    const Registry& registry;
    Scheduler& scheduler;
    const GameTime& time;
    std::function<void(SceneObject&)> transformChanged;
};

}  // namespace engine
