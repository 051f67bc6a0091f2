// The in-level HUD on the game's own ground levels, at a desktop's 1280x720 and a phone's 2400x1080:
// every text of the HUD and the driving controls fits inside its panel with the longest values it
// shows (a full bar, a full tank, a large coin balance, each objective message), and the one-line
// readouts stay on one line; and in every level its numbers are large enough to read at a glance,
// the coin beside the balance.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "level/game_logic.h"
#include "level/hud_readouts.h"
#include "platform/object/scene_object.h"
#include "platform/render/font_atlas.h"
#include "platform/runtime/runtime.h"
#include "platform/sdk/ad_screen.h"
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

// The root canvas a UI object draws on.
const engine::Canvas* canvasOf(const engine::SceneObject& o) {
    const engine::Canvas* found = nullptr;
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
        if (const auto* c = p->getComponent<engine::Canvas>()) found = c;
    }
    return found;
}

// Where the drawn glyphs of `text` start and end across, on a screen of `screen` pixels.
std::pair<float, float> drawnSpan(const engine::FontAtlas& font, const engine::Text& text, const std::string& shown,
                                  const glm::vec2& screen) {
    const engine::ScreenRect rect = text.gameObject().getComponent<engine::RectTransform>()->screenRect(screen);
    engine::TextBox box;
    box.min = rect.min;
    box.size = rect.size;
    box.alignX = static_cast<float>(static_cast<int>(text.alignment) % 3) * 0.5f;
    box.alignY = static_cast<float>(static_cast<int>(text.alignment) / 3) * 0.5f;
    const engine::TextLayout layout =
        font.layout(shown, static_cast<float>(text.fontSize) * canvasOf(text.gameObject())->scaleFactor(screen), box);
    float lo = 1e9f, hi = -1e9f;
    for (const engine::GlyphQuad& q : layout.quads) lo = std::min(lo, q.min.x), hi = std::max(hi, q.max.x);
    return {lo, hi};
}

constexpr float kLeastNumberSp = 20.0f;
constexpr float kMostIconGapDp = 12.0f;

// The numbers of the HUD (the field's progress, the fuel left, the coin balance and the level's
// name) read at 20 sp at least on both screens in every level, and the coin stands just left of its
// balance, whether the balance is 0 or 9999999.
TEST(HudNumbersTest, NumbersAreTwentySpAtLeastAndTheCoinStandsBesideItsBalance) {
    engine::FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(kFont, error)) << error;
    const glm::vec2 screens[] = {{1280, 720}, {2400, 1080}};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
        ASSERT_TRUE(harness.runtime().loadSceneNow(std::to_string(level)));
        harness.frames(2);
        const auto readouts = harness.scene().findComponents<game::HudReadouts>();
        ASSERT_EQ(readouts.size(), 1u);
        const game::HudReadouts& hud = *readouts.front();
        ASSERT_TRUE(hud.progressText && hud.fuelText && hud.coinsText && hud.levelText);
        for (const glm::vec2& screen : screens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            const float pixelsPerDp = engine::ads::AdScreen::densityFor(screen);
            for (const engine::Text* number : {hud.progressText.get(), hud.fuelText.get(), hud.coinsText.get(), hud.levelText.get()}) {
                const float sp = static_cast<float>(number->fontSize) * canvasOf(number->gameObject())->scaleFactor(screen) / pixelsPerDp;
                EXPECT_GE(sp + 0.01f, kLeastNumberSp) << number->gameObject().path() << " is " << sp << " sp";
            }
            const engine::Transform* icon = hud.coinsText->gameObject().parent()->transform().find("CoinIcon");
            ASSERT_NE(icon, nullptr) << "the coin beside the balance";
            const engine::ScreenRect coin = icon->object().getComponent<engine::RectTransform>()->screenRect(screen);
            const engine::ScreenRect balanceRect = hud.coinsText->gameObject().getComponent<engine::RectTransform>()->screenRect(screen);
            for (const char* balance : {"0", "9999999"}) {
                const float left = drawnSpan(font, *hud.coinsText, balance, screen).first;
                const float gapDp = (left - coin.max().x) / pixelsPerDp;
                EXPECT_GE(gapDp, 0.0f) << "the coin covers the balance " << balance;
                EXPECT_LE(gapDp, kMostIconGapDp) << "the coin stands " << gapDp << " dp from the balance " << balance;
                const float centres =
                    std::abs((coin.min.y + coin.max().y) - (balanceRect.min.y + balanceRect.max().y)) * 0.5f / pixelsPerDp;
                EXPECT_LE(centres, 4.0f) << "the coin and the balance are not on one line";
            }
        }
    }
}

}  // namespace
