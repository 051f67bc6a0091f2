#pragma once
// Draws a declared texture's pattern into its pixels (RGBA8, rows bottom first): "solid", "checker"
// (8 x 8 squares), "stripes" (8 bands across v, as ploughed furrows), "noise" (soft value noise
// between the two colours, the same for the same name). An unknown pattern draws solid and returns
// false, so the caller can report it.
namespace engine {

struct Texture;

bool fillProceduralTexture(Texture& texture);

}  // namespace engine
