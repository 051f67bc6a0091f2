#pragma once
// What every renderer shares: its material and the enabled flag (a disabled renderer draws nothing).
//
// The material set in the scene is shared with other renderers. material() gives this renderer its
// own copy the first time game code asks for it, so changing a texture, offset or colour affects
// this renderer only and never the declared asset (which the next scene load uses again).
#include "platform/assets/asset.h"
#include "platform/object/component.h"

namespace engine {

struct Material;
class Registry;
void registerGraphicsComponents(Registry& registry);

class Renderer : public Component {
public:
    // Editor-set.
    bool castShadows = true;
    bool receiveShadows = true;

    // This renderer's own material, copied from the shared one on first use (a plain white one when
    // it has none).
    Material& material();
    // The shared material from the scene; setting it drops this renderer's own copy.
    const AssetRef<Material>& sharedMaterial() const { return mSharedMaterial; }
    void setSharedMaterial(AssetRef<Material> material);
    // What to draw with: the own copy if there is one, else the shared material (may be null).
    const Material* drawMaterial() const;

private:
    friend void registerGraphicsComponents(Registry&);
    AssetRef<Material> mSharedMaterial;
    AssetRef<Material> mOwnMaterial;
};

}  // namespace engine
