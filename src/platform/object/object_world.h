#pragma once
// What objects and their components need of the scene that holds them: its life, its frame walks,
// the runtime's services and the scheduler of delayed calls and sequences. The scene implements it,
// so object/ needs nothing above it.
#include <string>

#include "sequence.h"

namespace engine {

class Component;
class Runtime;
class Scene;
class SceneObject;
struct Services;
struct TypeInfo;

class ObjectWorld {
public:
    virtual Scene& scene() = 0;
    virtual Runtime& runtime() const = 0;
    virtual Services& services() const = 0;
    // Whether the scene has gone live: its objects have woken and its components take part in the frame.
    virtual bool isLive() const = 0;

    // A component added to one of its objects: its registered type (null if none) and its place.
    virtual const TypeInfo* typeFor(const Component& component) const = 0;
    virtual void registerComponent(Component& component) = 0;
    // A component that became active-and-enabled, or stopped being so; one that waits for its Start.
    virtual void enterFrameWalks(Component& component) = 0;
    virtual void leaveFrameWalks(Component& component) = 0;
    virtual void leaveFrameWalk(Component& component, unsigned hook) = 0;  // one walk only
    virtual void queueStart(Component& component) = 0;

    virtual void notifyTransformChanged(SceneObject& object) = 0;
    virtual void onParentChanged(SceneObject& object, bool wasRoot) = 0;

    // A component's delayed calls by name and timed sequences, on game time.
    virtual void invoke(Component& target, const std::string& method, double delay) = 0;
    virtual void cancelInvoke(const Component& target, const std::string& method) = 0;
    virtual bool isInvoking(const Component& target, const std::string& method) const = 0;
    virtual void startSequence(Component& owner, Sequence sequence) = 0;
    virtual void stopSequences(const Component& owner) = 0;

protected:
    ~ObjectWorld() = default;
};

}  // namespace engine
