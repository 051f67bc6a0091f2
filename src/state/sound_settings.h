#pragma once
// The player's two switches applied to the sound, in every scene: "Music" ("Music" off mutes the
// music group) and "Sound" (off mutes every effect: clicks, engines, the clear jingle). Its scene
// start applies the stored values; the menus' and the level's switches apply them again when they
// change. A value other than on or off (never written by the game) counts as on.
#include "platform/object/component.h"

namespace engine {
struct Services;
}

namespace game {

class SoundSettings : public engine::Component {
public:
    void Awake() override;

    // Mutes or unmutes the music and effect groups of the audio service from the stored switches.
    static void apply(const engine::Services& services);
};

}  // namespace game
