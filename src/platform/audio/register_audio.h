#pragma once
namespace engine {
class Registry;
// Registers the audio components (AudioSource).
void registerAudioComponents(Registry& registry);
}  // namespace engine
