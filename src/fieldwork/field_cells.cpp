/*
 * Holds the arithmetic and the switches of field work but no state: the running count and the done
 * flag belong to the caller, who passes them in with each call.
 */
#include "fieldwork/field_cells.h"

#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"

namespace game::fieldcells {

bool tagOrNameIs(const engine::SceneObject& object, std::string_view literal) {
    return object.tag() == literal || object.name() == literal;
}

bool isFieldCell(const engine::SceneObject& object) { return tagOrNameIs(object, kCell); }

float countCell(engine::SceneObject& cell, int& counterOfProgress, float multiplyForPercentage) {
    cell.setActive(false);
    ++counterOfProgress;
    return multiplyForPercentage * static_cast<float>(counterOfProgress);
}

// At a factor of 2.43 the 37th cell gives 89.91 and the 38th 92.34, so the 38th completes. The
// caller must set its flag afterwards, or each later count would complete again.
bool completesField(float percentage, bool onceTime) { return percentage >= kDonePercentage && !onceTime; }

void showProgress(engine::Image* bar, float percentage) {
    if (bar) bar->setFillAmount(percentage / 100.0f);
}

float cropPercentage(int plants) { return static_cast<float>(plants) * kCropPercentagePerPlant; }

// 45 % fills the bar to 0.55, and 90 % already fills it.
float cropBarFill(float percentage) { return percentage / 100.0f + kCropBarOffset; }

void applyWorkedLook(engine::Renderer* surface, const engine::AssetRef<engine::Texture>& worked, float tiling) {
    if (!surface) return;
    engine::Material& material = surface->material();
    material.mainTexture = worked;
    if (tiling > 0.0f) material.mainTextureScale = {tiling, tiling};
}

}  // namespace game::fieldcells
