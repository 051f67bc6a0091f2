#pragma once
// A loading panel's bar and percentage for an asynchronous scene load: it follows the load's own
// progress (the file read, then the scene put in place), climbing smoothly so a quick load still
// reads as a bar filling, and never shows more than the load has done.
#include <memory>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Image;
class Text;
struct AsyncLoad;
}

namespace game {

class LoadingProgress : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::Image> fill;    // filled 0..1
    engine::Ref<engine::Text> percent;  // "60%"
    float climbPerSecond = 2.5f;        // how fast the bar may rise, fraction per second of real time

    // Starts showing `load` (null: nothing is loading; the bar stays empty).
    void track(std::shared_ptr<engine::AsyncLoad> load);
    float shown() const { return mShown; }

    void OnEnable() override;
    void Update() override;

private:
    void show();

    std::shared_ptr<engine::AsyncLoad> mLoad;
    float mShown = 0.0f;
};

}  // namespace game
