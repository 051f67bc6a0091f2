// The in-level HUD on the game's own ground levels, at a desktop's 1280x720 and a phone's 2400x1080:
// every text of the HUD and the driving controls fits inside its panel with the longest values it
// shows (a full bar, a full tank, a large coin balance, each objective message), and the one-line
// readouts stay on one line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/game_logic.h"
#include "platform/object/scene_object.h"
#include "platform/render/font_atlas.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

constexpr char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void collectTexts(engine::SceneObject& o, std::vector<engine::Text*>& out) {
    if (!o.activeInHierarchy()) return;
    for (engine::Text* t : o.getComponents<engine::Text>()) out.push_back(t);
    for (engine::Transform* child : o.transform().children()) collectTexts(child->object(), out);
}

struct Misfit {
    std::string path, text;
};

// Texts of the HUD and the controls that do not fit their rectangles on a screen of `screen` pixels.
// `hud` is the HUD object; its canvas also holds the driving controls.
std::vector<Misfit> misfits(engine::SceneObject& hud, const engine::FontAtlas& font, const glm::vec2& screen) {
    engine::SceneObject& canvasObject = hud.transform().parent()->object();
    auto* canvas = canvasObject.getComponent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor(screen) : 1.0f;
    std::vector<engine::Text*> texts;
    for (engine::Transform* part : canvasObject.transform().children()) {
        if (part->object().name() == "HUD" || part->object().name() == "Controls") collectTexts(part->object(), texts);
    }
    std::vector<Misfit> out;
    for (engine::Text* t : texts) {
        if (t->text.empty()) continue;
        const auto* rt = t->gameObject().getComponent<engine::RectTransform>();
        if (!rt) continue;
        const engine::ScreenRect rect = rt->screenRect(screen);
        engine::TextBox box;
        box.min = rect.min;
        box.size = rect.size;
        const engine::TextLayout layout = font.layout(t->text, static_cast<float>(t->fontSize) * scale, box);
        const bool readout = t->gameObject().name() != "Text";  // all but the objective message
        if (layout.extent.x > rect.size.x + 0.5f || layout.extent.y > rect.size.y + 0.5f || (readout && layout.lineCount > 1)) {
            out.push_back({t->gameObject().name(), t->text});
        }
    }
    return out;
}

TEST(HudLayoutTest, TextsFitTheirPanelsOnEveryGroundLevelAtDesktopAndPhoneSizes) {
    engine::FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(kFont, error)) << error;
    const glm::vec2 screens[] = {{1280, 720}, {2400, 1080}};
    for (const char* level : {"1", "2", "3", "5", "6"}) {
        SCOPED_TRACE(std::string("level ") + level);
        testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
        harness.host().services().prefs->setInt(game::keys::kCoins, 9999999);
        ASSERT_TRUE(harness.runtime().loadSceneNow(level));
        const auto logics = harness.scene().findComponents<game::GameLogic>();
        ASSERT_FALSE(logics.empty());
        game::GameLogic* logic = logics.front();
        if (logic->ProgressBar) logic->ProgressBar->setFillAmount(1.0f);
        harness.frames(2);
        ASSERT_FALSE(logic->MsgToShow.empty());
        ASSERT_TRUE(logic->MainCanvas);
        for (const std::string& message : logic->MsgToShow) {
            if (logic->GameState) logic->GameState->text = message;
            for (const glm::vec2& screen : screens) {
                for (const Misfit& m : misfits(*logic->MainCanvas, font, screen)) {
                    ADD_FAILURE() << m.path << " \"" << m.text << "\" overflows at " << screen.x << "x" << screen.y;
                }
            }
        }
    }
}

}  // namespace
