#pragma once
// A layout tool: lays a row of copies of a field plane behind the tool's own position, one every
// z0 along -z (z0 being the tool's z), for authoring large fields. Nothing in the game calls it; the
// editor, a button or the console does.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace game {

class instantiateplane : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> PlaneOfField;  // the plane template
    int loopcounter = 0;                            // number of copies; 0 or less creates none
    float counter = 0.0f;                           // working value: z of the last copy

    // Copies i = 1 .. loopcounter stand at (x, y, -i * z) of the tool, with no rotation.
    void FieldPlaneInstantiate();
};

}  // namespace game
