#pragma once
// Puts the simulated ad networks' screen (banners, a full-screen ad or the consent form) into the
// UI batch, above the game's canvases.
#include <vector>

namespace engine {

class FontAtlas;
class UiBatch;
namespace ads {
struct AdRect;
}

void addAdLayer(const std::vector<ads::AdRect>& rects, const FontAtlas& font, UiBatch& out);

}  // namespace engine
