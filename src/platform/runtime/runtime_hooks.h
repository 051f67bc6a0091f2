#pragma once
// Subsystems that take part in the frame (physics, vehicles, audio) implement these; every hook does
// nothing by default.
namespace engine {

class SceneObject;
class Scene;

class RuntimeHooks {
public:
    virtual ~RuntimeHooks() = default;
    // The frame's unscaled time step, before anything of the frame runs (also in the background).
    virtual void onFrameStart(double /*unscaledDelta*/) {}
    // One fixed step of `step` seconds, after every FixedUpdate: integrate, then deliver contacts.
    virtual void stepPhysics(float /*step*/) {}
    virtual void dispatchContacts() {}
    // An object's transform was set by game code (not by the physics write-back). Only objects a hook
    // marked with SceneObject::markMovesFollowed (and their ancestors) report.
    virtual void onTransformChanged(SceneObject& /*object*/) {}
    // After LateUpdate and destruction, before a scene load takes effect.
    virtual void onFrameEnd() {}
    // The frame is over, its requested scene load done: what the next frame starts from.
    virtual void onFrameComplete() {}
    virtual void onSceneUnloaded(Scene& /*scene*/) {}
};

}  // namespace engine
