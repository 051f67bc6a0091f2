/*
 * Start fills the labels at once and Update polls the bound images and the stored coins again each
 * frame, so no other code has to announce a change.
 */
#include "level/hud_readouts.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/stored_keys.h"

namespace game {

namespace {

void show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

std::string HudReadouts::percent(float fraction) {
    // NaN would pass through clamp, and converting it to int is undefined, so it reads 0 %.
    if (!std::isfinite(fraction)) fraction = 0.0f;
    // A fill of 0.9999 gives 99.991 and reads 99 %; 28.9995 still counts as 29.
    const int whole = static_cast<int>(std::floor(std::clamp(fraction, 0.0f, 1.0f) * 100.0f + 1e-3f));
    return std::to_string(whole) + " %";
}

void HudReadouts::Start() {
    show(levelText, "Level " + runtime().activeSceneName());
    Update();
}

void HudReadouts::Update() {
    if (progressFill) show(progressText, percent(progressFill->fillAmount()));
    if (fuelFill) show(fuelText, percent(fuelFill->fillAmount()));
    if (coinsText && services().prefs) show(coinsText, std::to_string(services().prefs->getInt(keys::kCoins)));
}

}  // namespace game
