#pragma once
// Trigger queries between boxes ask only whether two boxes share volume, never where or how deep they
// meet: a separating-axis test answers that for a fraction of the full box-box contact solver's cost.
#include <LinearMath/btTransform.h>

namespace engine {

// Whether two boxes, given by half extents and world poses, overlap. Boxes whose faces, edges or
// corners only touch do not.
bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB);

}  // namespace engine
