/*
 * Copies the two stored sound switches into the mute state of the audio groups, at Awake and
 * whenever apply is called.
 */
#include "state/sound_settings.h"

#include "platform/audio/audio_system.h"
#include "platform/runtime/services.h"
#include "platform/store/settings_store.h"
#include "state/stored_keys.h"

namespace game {

void SoundSettings::Awake() { apply(services()); }

void SoundSettings::apply(const engine::Services& services) {
    if (!services.audio || !services.prefs) return;
    // Only kOff mutes, so a key that reads 0 leaves its group unmuted.
    services.audio->setGroupMuted(engine::AudioGroup::Effects, services.prefs->getInt(keys::kSound) == keys::kOff);
    services.audio->setGroupMuted(engine::AudioGroup::Music, services.prefs->getInt(keys::kMusic) == keys::kOff);
}

}  // namespace game
