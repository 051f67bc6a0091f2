#include "tutorial/tutorial_overlay.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/runtime/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/tutorial.h"

namespace game {

namespace {

// Puts a shade piece at a rectangle given in the canvas's reference units from its bottom-left corner.
void place(engine::RectTransform& piece, const glm::vec2& min, const glm::vec2& size) {
    piece.anchorMin = piece.anchorMax = piece.pivot = glm::vec2(0.0f);
    piece.anchoredPosition = min;
    piece.sizeDelta = glm::max(size, glm::vec2(0.0f));
}

}  // namespace

engine::Button* TutorialOverlay::pointedAt() const {
    if (tutorial && tutorial->currentStep() == TutorialStep::Introduction) return nullptr;
    for (const auto& target : targets) {
        if (target && target->gameObject().activeInHierarchy()) return target.get();
    }
    return nullptr;
}

void TutorialOverlay::LateUpdate() {
    const bool hinting = hintPanel && hintPanel->activeInHierarchy();
    // A hint stays on screen whatever the HUD does: its got-it button is the way out of the pause.
    auto* canvas = gameObject().getComponent<engine::Canvas>();
    if (canvas) canvas->setEnabled(hinting || !hud || hud->activeInHierarchy());
    for (const auto& piece : shade) {
        if (piece) piece->gameObject().setActive(hinting);
    }
    if (hinting && canvas) layOutShade(*canvas);
}

void TutorialOverlay::layOutShade(const engine::Canvas& canvas) {
    if (shade.size() < 4 || !shade[0] || !shade[1] || !shade[2] || !shade[3]) return;
    const glm::vec2 screen = services().ui ? services().ui->screenSize() : glm::vec2(1920.0f, 1080.0f);
    const float scale = std::max(canvas.scaleFactor(screen), 1e-4f);
    const glm::vec2 full = screen / scale;
    engine::Button* target = pointedAt();
    const auto* rect = target ? target->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        place(*shade[0], {0.0f, 0.0f}, full);
        for (int i = 1; i < 4; ++i) place(*shade[static_cast<std::size_t>(i)], {0.0f, 0.0f}, {0.0f, 0.0f});
        return;
    }
    // The hole, in reference units, kept on the screen.
    const engine::ScreenRect onScreen = rect->screenRect(screen);
    const glm::vec2 lo = glm::clamp(onScreen.min / scale - margin, glm::vec2(0.0f), full);
    const glm::vec2 hi = glm::clamp(onScreen.max() / scale + margin, glm::vec2(0.0f), full);
    place(*shade[0], {0.0f, 0.0f}, {full.x, lo.y});                // below
    place(*shade[1], {0.0f, hi.y}, {full.x, full.y - hi.y});       // above
    place(*shade[2], {0.0f, lo.y}, {lo.x, hi.y - lo.y});           // left
    place(*shade[3], {hi.x, lo.y}, {full.x - hi.x, hi.y - lo.y});  // right
}

}  // namespace game
