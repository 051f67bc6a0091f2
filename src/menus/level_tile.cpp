#include "menus/level_tile.h"

#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/stored_keys.h"

namespace game {

void LevelTile::Start() {
    engine::SettingsStore& store = *services().prefs;
    // Level 1 is open from the first start, before the level selection has written "clear".
    const int clear = store.hasKey(keys::kClear) ? store.getInt(keys::kClear) : 1;
    const bool open = level <= clear;
    const bool cleared = level < clear;
    if (button) button->interactable = open;
    if (lockIcon) lockIcon->setEnabled(!open);
    if (stars) stars->setActive(cleared);
}

}  // namespace game
