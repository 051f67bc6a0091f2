#include "physics_subtrees.h"

#include "platform/object/scene_object.h"

namespace engine {

void markPhysicsOwner(const SceneObject& owner) {
    // Up to the root every time: a subtree moved under a new parent is marked, its new ancestors not.
    for (const SceneObject* o = &owner; o; o = o->parent()) o->markMovesFollowed();
}

bool hasPhysicsAtOrBelow(const SceneObject& object) { return object.movesFollowed(); }

}  // namespace engine
