#pragma once
// Which objects have, or once had, physics (a registered collider or body) on them or below them, so
// that moving a subtree with none, an animal's bones or a cloud, costs one flag instead of a walk.
//
// The answer is a mark on the objects themselves (SceneObject::markMovesFollowed), set on an owner
// and all its ancestors when the owner joins, and again whenever the walk of a moved subtree meets an
// owner (a move may have been a new parent above it). Marks are never taken off: a subtree whose
// physics has gone is walked on its moves for nothing, a rare cost, and nothing is kept per owner, so
// a field of 100 000 cells costs no table at all, and a scene torn down in any order reads no freed
// object.
namespace engine {

class SceneObject;

// Marks `owner` and every object above it as it stands now.
void markPhysicsOwner(const SceneObject& owner);
// Whether `object` or one below it has, or once had, physics.
bool hasPhysicsAtOrBelow(const SceneObject& object);

}  // namespace engine
