/*
 * Sets a source's volume from the stored sound setting; a missing source is skipped, and the store
 * is only read, so no default gets written.
 */
#include "menus/menu_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/store/settings_store.h"
#include "state/stored_keys.h"

namespace game::menus {

void applySoundSetting(const engine::SettingsStore& store, const engine::Ref<engine::AudioSource>& source) {
    if (!source) return;
    const int sound = store.getInt(keys::kSound);
    if (sound == keys::kOn)
        source->volume = 1.0f;
    else if (sound == keys::kOff)
        source->volume = 0.0f;
}

}  // namespace game::menus
