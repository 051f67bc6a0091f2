/*
 * Starts on the shared material and splits off a copy at the first material() call, which
 * drawMaterial() then prefers.
 */
#include "renderer.h"

#include "material.h"

namespace engine {

Material& Renderer::material() {
    if (!mOwnMaterial) {
        mOwnMaterial = mSharedMaterial ? std::make_shared<Material>(*mSharedMaterial) : std::make_shared<Material>();
        if (mSharedMaterial) mOwnMaterial->name = mSharedMaterial->name + " (instance)";
    }
    return *mOwnMaterial;
}

void Renderer::setSharedMaterial(AssetRef<Material> material) {
    mSharedMaterial = std::move(material);
    // References got from material() must not be used after this, as it releases the copy.
    mOwnMaterial.reset();
}

const Material* Renderer::drawMaterial() const { return mOwnMaterial ? mOwnMaterial.get() : mSharedMaterial.get(); }

}  // namespace engine
