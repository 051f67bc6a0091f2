/*
 * Seeds a star rating for the level images in the settings store, then picks their sprites from
 * what the store returns. Start writes before it calls showStars, and the ratings pass between the
 * two through the stored keys alone, built from the image index in both.
 */
#include "level/starts_logic_simple.h"

#include <string>

#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "state/stored_keys.h"

namespace game {

namespace {

constexpr int kOddRating = 1;
constexpr int kEvenRating = 3;
constexpr int kHighestRating = 4;

}  // namespace

void StartsLogicSimple::Start() {
    engine::SettingsStore& store = *services().prefs;
    for (std::size_t i = 0; i < allImages.size(); ++i) {
        const std::string key = keys::starRating(static_cast<int>(i));
        store.setInt(key, i % 2 == 1 ? kOddRating : kEvenRating);
        runtime().log().info("value of level " + std::to_string(i) + "  " + std::to_string(store.getInt(key)));
    }
    showStars();
}

void StartsLogicSimple::showStars() {
    engine::SettingsStore& store = *services().prefs;
    for (std::size_t i = 0; i < allImages.size(); ++i) {
        const int rating = store.getInt(keys::starRating(static_cast<int>(i)));
        // A rating outside 1 to 4 is skipped without a log line, and the image keeps its current
        // sprite.
        if (rating < 1 || rating > kHighestRating) continue;
        // Rating 3 uses star[2], so the pattern written by Start needs at least three sprites.
        const auto sprite = static_cast<std::size_t>(rating - 1);
        if (sprite >= star.size()) {
            // A stored rating this panel has no sprite for: leave the image as it is.
            runtime().log().error("StartsLogicSimple: no star sprite for rating " + std::to_string(rating));
            continue;
        }
        if (allImages[i]) allImages[i]->sprite = star[sprite];
    }
}

}  // namespace game
