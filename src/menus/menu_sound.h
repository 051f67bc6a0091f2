#pragma once
// The screens' click-sound volume follows the stored "Sound": on (2) full, off (3) silent, any
// other value leaves the volume as the scene set it.
#include "platform/object/handle.h"

namespace engine {
class AudioSource;
class SettingsStore;
}

namespace game::menus {

void applySoundSetting(const engine::SettingsStore& store, const engine::Ref<engine::AudioSource>& source);

}  // namespace game::menus
