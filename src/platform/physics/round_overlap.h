#pragma once
// Whether a sphere, a capsule or a cylinder shares volume with a box, answered in closed form.
//
// A trigger asks only "overlapping or not"; Bullet's general pair test answers it by finding the
// penetration depth (GJK, then EPA), some 30 000 instructions a pair. These tests take a few hundred
// and are exact for the sharp shapes the colliders describe: shapes that only touch (a face on a
// face, a rim on an edge) do not overlap. Boxes are given by half extents and a world pose.
#include <LinearMath/btTransform.h>

namespace engine {

bool sphereBoxOverlap(const btVector3& centre, btScalar radius, const btVector3& half, const btTransform& box);

// The capsule of all points within `radius` of the segment from `a` to `b`.
bool capsuleBoxOverlap(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& half, const btTransform& box);

// A circular cylinder: `axis` is a unit vector along its length, `halfHeight` half that length.
bool cylinderBoxOverlap(const btVector3& centre, const btVector3& axis, btScalar radius, btScalar halfHeight, const btVector3& half,
                        const btTransform& box);

}  // namespace engine
