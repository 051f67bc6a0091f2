#pragma once

namespace engine {
class Registry;
}

namespace game {

// The helicopter, its rotors and engine sound, the drone's controllers and the follow camera.
void registerAirComponents(engine::Registry& registry);

}  // namespace game
