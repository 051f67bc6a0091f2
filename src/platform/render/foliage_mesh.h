#pragma once
// Crop meshes: a tuft of thin grain blades for standing crop near the camera, the same blades in
// fewer triangles for cut stubble, the same blades again as a two-triangle outline each for a tuft
// some way off, and a cheap card of two crossed quads that stands in for standing crop far away. All grow from y = 0 to at most y = 1 with the base
// at the origin; uv.y is the height along a blade (0 at the base, 1 at the tip), which the mesh
// shader uses to darken the base and to let the tips sway. They are drawn double-sided.
#include "mesh_data.h"

namespace engine {

// `blades` thin blades, each with a wider ear near its tip, leaning out a little from the centre.
MeshData makeCropTuft(int blades = 9);
// The tuft's blades without the ear's shape, for a tuft cut down to stubble.
MeshData makeCropStubble(int blades = 9);
// The tuft's blades as a two-triangle outline each (four vertices), for a tuft too far off for the
// stalk's waist to show.
MeshData makeCropFar(int blades = 9);
// Two crossed upright quads the size of a tuft.
MeshData makeCropCard();

}  // namespace engine
