#pragma once
// Draws a primitive mesh at its object's transform, with its material and a tint colour (so models
// built from primitives in prefabs need no material per colour).
#include "mesh.h"
#include "platform/core/color.h"
#include "renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // Editor-set.
    AssetRef<Mesh> mesh;                           // when set, its primitive and size
    PrimitiveKind primitive = PrimitiveKind::Box;  // used when no mesh is set
    Color color;                                   // multiplies the material colour

    PrimitiveKind primitiveKind() const { return mesh ? mesh->primitive : primitive; }
};

}  // namespace engine
