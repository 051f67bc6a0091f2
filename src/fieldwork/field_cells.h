#pragma once
// The field-cell model that the working machines share.
//
// A field's surface is covered by small trigger volumes, the cells: objects tagged or named "field"
// with no component of their own. A working machine counts each cell it passes through and switches
// it off, so a cell never counts twice. The count times the level's per-cell factor is the machine's
// percentage; the HUD bar shows it, and the first count that reaches 90 completes the field. The
// harvester counts crop plants instead (a fixed 0.085 % per plant, bar offset by 0.1).
#include <string_view>

#include "platform/assets/asset.h"

namespace engine {
class Image;
class Renderer;
class SceneObject;
struct Texture;
}

namespace game::fieldcells {

// Contact literals, compared case-sensitively.
inline constexpr char kCell[] = "field";                  // tag or name
inline constexpr char kMarker[] = "fieldindication";      // tag or name: where a machine enters the field
inline constexpr char kFinalDestination[] = "lastdrive";  // tag or name

// The percentage at which a field (or harvest) counts as done.
inline constexpr float kDonePercentage = 90.0f;
// The worked texture's tiling on the cultivator's field surface.
inline constexpr float kWorkedTiling = 10.0f;

// Harvester variant: percentage per crop plant, and the bar's offset.
inline constexpr float kCropPercentagePerPlant = 0.085f;
inline constexpr float kCropBarOffset = 0.1f;

// The usual contact test: the other object's tag or its name equals the literal.
bool tagOrNameIs(const engine::SceneObject& object, std::string_view literal);
bool isFieldCell(const engine::SceneObject& object);

// Counts one cell: switches it off, adds one to `counterOfProgress` and returns the new percentage,
// factor x count. The factor is passed at each count, since the level may change it.
float countCell(engine::SceneObject& cell, int& counterOfProgress, float multiplyForPercentage);
// True for the count that completes the field: the percentage reached 90 and the field was not done.
bool completesField(float percentage, bool onceTime);

// The HUD bar's fill for a percentage (the image keeps it within 0..1). A missing bar is skipped.
void showProgress(engine::Image* bar, float percentage);

// Harvester variant: the percentage for a number of cut plants, and the bar's fill for it.
float cropPercentage(int plants);
float cropBarFill(float percentage);

// Gives the field surface its worked look: the texture as the main texture of the renderer's own
// material, with a tiling of `tiling` x `tiling` when one is given (0 leaves the tiling alone).
void applyWorkedLook(engine::Renderer* surface, const engine::AssetRef<engine::Texture>& worked, float tiling);

}  // namespace game::fieldcells
