#pragma once
// The star panel: a row of level images, each showing the star rating stored under "level" + its
// index. It writes a fixed pattern at its start (3 on even images, 1 on odd ones), then shows it.
#include <vector>

#include "platform/assets/asset.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Image;
struct Sprite;
}

namespace game {

class StartsLogicSimple : public engine::Component {
public:
    // --- editor-set fields ---
    std::vector<engine::Ref<engine::Image>> allImages;   // the level images, index 0 upward
    std::vector<engine::AssetRef<engine::Sprite>> star;  // rating sprites; entry 0 is rating 1

    void Start() override;

private:
    void showStars();
};

}  // namespace game
