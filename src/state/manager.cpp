/*
 * Clears a leftover pause at scene start; without an audio service only time is reset.
 */
#include "state/manager.h"

#include "platform/audio/audio_system.h"
#include "platform/runtime/runtime.h"

namespace game {

void manager::Start() {
    if (engine::AudioSystem* audio = services().audio) audio->setListenerPaused(false);
    runtime().time().setTimeScale(1.0f);
}

}  // namespace game
