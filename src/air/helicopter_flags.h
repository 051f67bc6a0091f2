#pragma once
// Class-wide flags of the crop-spraying helicopter that outlive a scene for the whole run.
//
// The helicopter's controller owns them and sets them; other parts only read them (the guide arrow
// waits for the field-done flag on a helicopter route). They sit in this small header so that a
// reader does not pull in the flight code; the controller can name them as its own members with
// `static inline bool& fildworkdoneonheli = HelicopterFlags::fildworkdoneonheli;`.
namespace game {

struct HelicopterFlags {
    // The helicopter completed its field. Set once and never cleared, not even when a level scene
    // is loaded again.
    static inline bool fildworkdoneonheli = false;
};

} // namespace game
