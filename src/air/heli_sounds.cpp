/*
 * Copies the engine ratio from the parent's HeliController to the AudioSource each frame, once
 * Start has stored the parent.
 */
#include "air/heli_sounds.h"

#include "air/heli_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace game {

namespace {
// Keeps the pitch above zero at a ratio of 0, when the volume is 0; at full engine the pitch is
// 1.1.
constexpr float kPitchOffset = 0.1f;
}

void HeliSounds::Start() {
    engine::Transform* parent = transform().parent();
    _heli = parent ? &parent->object() : nullptr;
    if (!_heli || !_heli->getComponent<HeliController>()) {
        runtime().log().error("HeliSounds on '" + gameObject().name() + "': not a direct child of a helicopter (HeliController)");
    }
    if (!gameObject().getComponent<engine::AudioSource>()) {
        runtime().log().error("HeliSounds on '" + gameObject().name() + "': no AudioSource on its object");
    }
}

void HeliSounds::Update() {
    HeliController* heli = _heli ? _heli->getComponent<HeliController>() : nullptr;
    engine::AudioSource* source = gameObject().getComponent<engine::AudioSource>();
    // With either component missing, this leaves the source's volume and pitch as they were.
    if (!heli || !source) return;
    _heliEngineForceValue = heli->GetEngineForceValue();
    source->volume = _heliEngineForceValue;
    source->pitch = _heliEngineForceValue + kPitchOffset;
}

}  // namespace game
